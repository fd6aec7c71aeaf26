/*
 * Writes one application row as child elements of an XML document and saves it under the
 * application's identifier. The entry point for the selected row disables both tables and passes
 * the row to the general writer, which builds the document from a table of field names and sources
 * and then saves it. Values come partly from the row and partly from shared variables such as
 * str10 and in11, so those must already describe the same application.
 */
#include "records/detailsfile.h"

#include "records/applicationcolumns.h"
#include "records/tableaccess.h"
#include "records/xmlwriter.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

// A field's value: a column of the row, or (column -1) the given text.
struct DetailsField {
    const char *name;
    int column;
    // When set, this wins over the column, so the -1 beside it never reaches the table.
    const QString *text = nullptr;
};

// A field named as the attribute of its column in the index file.
consteval DetailsField columnField(const char *name) { return {name, applicationColumn(name)}; }

} // namespace

// The order of the file, which is neither the column order nor that of the index file.
void appendApplicationFields(XmlElement root, const WorkingTable &applications, int row, DetailsForm form)
{
    const bool refreshed = form == DetailsForm::Refresh;
    // A named local, because the last entry below keeps its address until the loop ends.
    const QString total = QString::number(in11);
    constexpr int nameColumn = applicationColumn("name");
    constexpr int titleColumn = applicationColumn("title");
    // The sources of "name" and "title" vary with the form: Full takes columns 0 and 7, Export 7
    // and 7, Refresh 0 and 0.
    const DetailsField fields[] = {
        {"name", form == DetailsForm::Export ? titleColumn : nameColumn},
        columnField("seller"),
        columnField("seller_url"),
        columnField("artist"),
        {"artist_url", -1, &str10},
        columnField("content_rating"),
        columnField("content_advisory_rating"),
        columnField("average_user_rating"),
        columnField("user_rating_count"),
        columnField("average_user_rating_current_version"),
        columnField("user_rating_count_current_version"),
        columnField("price"),
        {"images", -1, &str14},
        {"title", refreshed ? nameColumn : titleColumn},
        {"title_id", applicationColumn("id")},
        {"title_url", -1, &str15},
        {"bundle_id", -1, &str11},
        columnField("file_size_bytes"),
        columnField("version"),
        columnField("wrapper_type"),
        columnField("description"),
        columnField("release_notes"),
        columnField("minimum_os_version"),
        columnField("kind"),
        columnField("category"),
        {"category_url", -1, &str12},
        columnField("release_date"),
        {"zq_total", -1, &total},
    };
    for (const DetailsField &field : fields) {
        if (refreshed && qstrcmp(field.name, "title_id") == 0)
            continue;
        root.field(field.name, field.text ? *field.text : applications.cell(row, field.column));
    }
}

namespace {

void setTablesEnabled(MainWindowAccess &window, bool enabled)
{
    window.applications().setEnabled(enabled);
    window.reviews().setEnabled(enabled);
}

} // namespace

WriteResult writeDetailsFile(int row, DetailsForm form)
{
    const WorkingTable &applications = mainWindowAccess().applications();
    IndentedXmlWriter writer("application");
    appendApplicationFields(writer.root(), applications, row, form);
    // Column 1 is the identifier. If it is not 1 to 18 digits, the file reference is null and the
    // result is NotWritten with no report.
    return saveRecordFile(writer, applicationFile(applications.cell(row, 1), QStringLiteral("_A.xml")));
}

WriteResult xml_create_applications()
{
    MainWindowAccess &window = mainWindowAccess();
    WorkingTable &applications = window.applications();
    setTablesEnabled(window, false);
    // Stays so when the table is empty or nothing is selected; the process line and the tables are
    // still reset below.
    WriteResult result = WriteResult::NothingToWrite;
    // Rows but none selected: there is no selected application to write.
    const int selected = applications.selectedRow();
    if (applications.rowCount() > 0 && selected >= 0) {
        result = writeDetailsFile(selected, DetailsForm::Full);
        str20.clear();
        showProcessState(id_creating_application1());
    }
    showProcessState(id_());
    setTablesEnabled(window, true);
    return result;
}

} // namespace ZQ
