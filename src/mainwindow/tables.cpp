/*
 * Fills the shared lookup lists of the main window, assigning each one whole, so a repeated build
 * replaces a list and does not lengthen it. The field names and colours come from short lists,
 * while the stores are kept as one table of rows. From that table storeColumn cuts one column at a
 * time, always in row order, which keeps the code list and the name list parallel: the same index
 * means the same store in both.
 */
#include "mainwindow/tables.h"

#include <QColor>
#include <array>

#include "records/applicationcolumns.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

// One store, with a name for either interface language. The pointers refer to string literals,
// which live as long as the program, so the table can be constexpr and nothing has to be freed. A
// further language needs a member here, a text in each row and a case in buildCountryTables.
struct Store {
    const char *code;
    const char *english;
    const char *french;
};

// In alphabetical order of the codes: "fr" is entry 47, "us" entry 145.
constexpr std::array<Store, storeCount> stores = {{
    {"ae", "United Arab Emirates", "Émirats arabes unis"},
    {"ag", "Antigua and Baruda", "Antigua-et-Baruda"},
    {"ai", "Anguilla", "Anguilla"},
    {"al", "Albania", "Albanie"},
    {"am", "Armenia", "Arménie"},
    {"ao", "Angola", "Angola"},
    {"ar", "Argentina", "Argentine"},
    {"at", "Austria", "Autriche"},
    {"au", "Australia", "Australie"},
    {"az", "Azerbaijan", "Azerbaïdjan"},
    {"bb", "Barbados", "La Barbade"},
    {"be", "Belgium", "Belgique"},
    {"bf", "Burkina Faso", "Burkina Faso"},
    {"bg", "Bulgaria", "Bulgarie"},
    {"bh", "Bahrain", "Bahreïn"},
    {"bj", "Benin", "Bénin"},
    {"bm", "Bermuda", "Les Bermudes"},
    {"bn", "Brunei", "Brunéi"},
    {"bo", "Bolivia", "Bolivie"},
    {"br", "Brazil", "Brésil"},
    {"bs", "Bahamas", "Bahamas"},
    {"bt", "Bhutan", "Bhoutan"},
    {"bw", "Botswana", "Botswana"},
    {"by", "Belarus", "Belarus"},
    {"bz", "Belize", "Belize"},
    {"ca", "Canada", "Canada"},
    {"cg", "Republic Of Congo", "République du Congo"},
    {"ch", "Switzerland", "Suisse"},
    {"cl", "Chile", "Chili"},
    {"cn", "China", "Chine"},
    {"co", "Colombia", "Colombie"},
    {"cr", "Costa Rica", "Costa Rica"},
    {"cv", "Cap Verde", "Cap Verde"},
    {"cy", "Cyprus", "Chypre"},
    {"cz", "Czech Republic", "République tchèque"},
    {"de", "Germany", "Allemagne"},
    {"dk", "Denmark", "Danemark"},
    {"dm", "Dominica", "La Dominique"},
    {"do", "Dominican Republic", "République dominicaine"},
    {"dz", "Algeria", "Algérie"},
    {"ec", "Ecuador", "Équateur"},
    {"ee", "Estonia", "Estonie"},
    {"eg", "Egypt", "Égypte"},
    {"es", "Spain", "Espagne"},
    {"fi", "Finland", "Finlande"},
    {"fj", "Fiji", "Fidji"},
    {"fm", "Federated States Of Micronesia", "États fédérés de Micronésie"},
    {"fr", "France", "France"},
    {"gb", "United Kingdom", "Royaume-Uni"},
    {"gd", "Grenada", "Grenade"},
    {"gh", "Ghana", "Ghana"},
    {"gm", "Gambia", "Gambie"},
    {"gr", "Greece", "Grèce"},
    {"gt", "Guatemala", "Guatemala"},
    {"gw", "Guinea-Bissau", "Guinée-Bissau"},
    {"gy", "French Guiana", "Guyane"},
    {"hk", "Hong Kong", "Hong Kong"},
    {"hn", "Honduras", "Honduras"},
    {"hr", "Croatia", "Croatie"},
    {"hu", "Hungary", "Hongrie"},
    {"id", "Indonesia", "Indonésie"},
    {"ie", "Ireland", "Irlande"},
    {"il", "Israel", "Israël"},
    {"in", "India", "Inde"},
    {"is", "Iceland", "Islande"},
    {"it", "Italy", "Italie"},
    {"jm", "Jamaica", "Jamaïque"},
    {"jo", "Jordan", "Jordanie"},
    {"jp", "Japan", "Japon"},
    {"ke", "Kenya", "Kenya"},
    {"kg", "Kyrgyzstan", "Kirghizistan"},
    {"kh", "Cambodia", "Cambodge"},
    {"kn", "St. Kitts and Nevis", "Saint-kitts-et-Nevis"},
    {"kr", "Republic of Korea", "République de Corée"},
    {"kw", "Kuwait", "Koweït"},
    {"ky", "Cayman Islands", "Îles Caïman"},
    {"kz", "Kazakstan", "Kazakstan"},
    {"la", "Lao People's Democratic Republic", "République Démocratique Populaire Lao"},
    {"lb", "Lebanon", "Liban"},
    {"lc", "St. Lucia", "Sainte Lucie"},
    {"lk", "Sri Lanka", "Sri Lanka"},
    {"lr", "Liberia", "Libéria"},
    {"lt", "Lithuania", "Lituanie"},
    {"lu", "Luxembourg", "Luxembourg"},
    {"lv", "Latvia", "Lettonie"},
    {"md", "Republic of Moldova", "République de Moldovie"},
    {"mg", "Madagascar", "Madagascar"},
    {"mk", "Macedonia", "Macédoine"},
    {"ml", "Mali", "Mali"},
    {"mn", "Mongolia", "Mongolie"},
    {"mo", "Macau", "Macao"},
    {"mr", "Mauritania", "Mauritanie"},
    {"ms", "Montserrat", "Montserrat"},
    {"mt", "Malta", "Malte"},
    {"mu", "Mauritius", "Maurice"},
    {"mw", "Malawi", "Malawi"},
    {"mx", "Mexico", "Mexique"},
    {"my", "Malaysia", "Malaisie"},
    {"mz", "Mozambique", "Mozambique"},
    {"na", "Namibia", "Namibie"},
    {"ne", "Niger", "Niger"},
    {"ng", "Nigeria", "Nigéria"},
    {"ni", "Nicaragua", "Nicaragua"},
    {"nl", "Netherlands", "Pays-Bas"},
    {"no", "Norway", "Norvège"},
    {"np", "Nepal", "Népal"},
    {"nz", "New Zealand", "Nouvelle-Zélande"},
    {"om", "Oman", "Oman"},
    {"pa", "Panama", "Panama"},
    {"pe", "Peru", "Pérou"},
    {"pg", "Papua New Guinea", "Papouasie-Nouvelle-Guinée"},
    {"ph", "Philippines", "Philippines"},
    {"pk", "Pakistan", "Pakistan"},
    {"pl", "Poland", "la Pologne"},
    {"pt", "Portugal", "Portugal"},
    {"pw", "Palau", "Palau"},
    {"py", "Paraguay", "Paraguay"},
    {"qa", "Qatar", "Qatar"},
    {"ro", "Romania", "la Roumanie"},
    {"ru", "Russia", "la Russie"},
    {"sa", "Saudi Arabia", "Arabie saoudite"},
    {"sb", "Solomon Islands", "Îles Salomon"},
    {"sc", "Seychelles", "Seychelles"},
    {"se", "Sweden", "Suède"},
    {"sg", "Singapore", "Singapour"},
    {"si", "Slovenia", "Slovénie"},
    {"sk", "Slovakia", "Slovaquie"},
    {"sl", "Sierra Leone", "Sierra Leone"},
    {"sn", "Senegal", "Sénégal"},
    {"sr", "Suriname", "Suriname"},
    {"st", "Sao Tome and Principe", "Sao Tomé-et-Principe"},
    {"sv", "El Salvador", "Salvador"},
    {"sz", "Swaziland", "Swaziland"},
    {"tc", "Turks and Caicos", "Îles Turques-et-Caïques"},
    {"td", "Chad", "Tchad"},
    {"th", "Thailand", "Thaïlande"},
    {"tj", "Tajikistan", "Tadjikistan"},
    {"tm", "Turkmenistan", "Turkménistan"},
    {"tn", "Tunisia", "Tunisie"},
    {"tr", "Turkey", "Turquie"},
    {"tt", "Trinidad and Tobago", "Trinité-et-Tobago"},
    {"tw", "Taiwan", "Taïwan"},
    {"tz", "Tanzania", "Tanzanie"},
    {"ua", "Ukraine", "Ukraine"},
    {"ug", "Uganda", "Ouganda"},
    {"us", "United States", "États Unis"},
    {"uy", "Uruguay", "Uruguay"},
    {"uz", "Uzbekistan", "Ouzbékistan"},
    {"vc", "St. Vincent and The Grenadines", "Saint. Vincent et les Grenadines"},
    {"ve", "Venezuela", "Venezuela"},
    {"vg", "British Virgin Islands", "British Virgin Islands"},
    {"vn", "Vietnam", "Vietnam"},
    {"ye", "Yemen", "Yémen"},
    {"za", "South Africa", "Afrique du Sud"},
    {"zw", "Zimbabwe", "Zimbabwe"},
}};

// Copies one member of each store into a list. The argument is a pointer to a member of Store,
// which .* applies to row after row: entry 35 is "de" with &Store::code, "Germany" with
// &Store::english and "Allemagne" with &Store::french.
template <class Field>
QStringList storeColumn(Field field)
{
    QStringList column;
    column.reserve(storeCount);
    // The array's size is fixed by storeCount. A row too many does not compile, but a row too few
    // does: the last entry then holds null pointers, which fromUtf8 turns into an empty string at
    // the end of the list.
    for (const Store &store : stores)
        column << QString::fromUtf8(store.*field);
    return column;
}

} // namespace

void buildFieldTables()
{
    ar3 = applicationFieldNames();
    // The order is the column order of a review row, which other code addresses by number: the
    // text area takes the rating from column 2, the title from 5 and the comment from 6, and a
    // click on the icon opens the address in column 8. Moving a name here means changing those
    // numbers too.
    ar4 = QStringList{"country", "id", "rating", "version", "author", "title", "comment", "author_url",
                      "application_url"};
    // Each number holds red, green and blue bytes: 0x901D1D is red 144, green 29, blue 29. The
    // QRgb constructor of QColor ignores the alpha byte, which is zero here, and makes the colour
    // opaque.
    ar6 = ColourList{QColor(QRgb(0x901D1D)), QColor(QRgb(0xDA781D)), QColor(QRgb(0xE7BA3E)),
                     QColor(QRgb(0xA8E149)), QColor(QRgb(0x344C84))};
}

// The language is read during the call and the names are copied, so a later change of language
// reaches ZQ::ar2 only through another call.
void buildCountryTables()
{
    // A language other than French shows the English names.
    ar2 = lang() == QLatin1String("fr") ? storeColumn(&Store::french) : storeColumn(&Store::english);
    // The codes are the same in either language and keep the table's order, so index 27 is "ch"
    // beside "Switzerland" or "Suisse". The names are therefore not alphabetical, and sorting one
    // list alone would pair codes with the wrong names.
    ar1 = storeColumn(&Store::code);
}

} // namespace ZQ
