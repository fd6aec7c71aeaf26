/*
 * Fills the application window W5 from the row selected in the main window's list L(1).
 * fillApplicationDetails shows the window, then writes its title, property list, two texts and
 * pictures; properties pairs the labels with cells of the row, and fillList puts the pairs into
 * the list. The identifier and the bundle come from the shared strings str13 and str11 instead of
 * the row, so these must already belong to the selected application when this runs.
 */
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "details/applicationwindow.h"
#include "mainwindow/mainwindow.h"
#include "refresh/icon.h"
#include "shell/cocoakit.h"
#include "shell/preferences.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace {

// Columns of the application row.
constexpr int sellerColumn = 2, artistColumn = 3, priceColumn = 5, titleColumn = 7, categoryColumn = 10,
              releaseDateColumn = 12, sellerUrlColumn = 14, ageColumn = 16, fileSizeColumn = 21,
              descriptionColumn = 22, releaseNotesColumn = 23, minimumOsColumn = 24, versionColumn = 26,
              wrapperColumn = 27;

// The leading number of a text as whole bytes, 0 when it is not a number.
qint64 byteCount(const QString &text)
{
    const double bytes = std::trunc(ZQ::numberFromText(text));
    // NaN and infinity have no integer value, and converting them would be undefined.
    if (!std::isfinite(bytes))
        return 0;
    // Both ends alike and exactly representable: the formatter cannot take the lowest 64-bit integer.
    constexpr double highest = double(std::numeric_limits<qint64>::max()) / 2;
    // As a double the largest qint64 rounds up to 2^63, which no longer fits the type; half of it,
    // 2^62, does.
    return qint64(std::clamp(bytes, -highest, highest));
}

// The file size as stored, then as the byte-count formatter writes it; every run has a new formatter.
QString fileSizeText(const QString &stored)
{
    ZQ::c6 = std::make_shared<NSByteCountFormatter>();
    ZQ::c6->setAllowedUnits(65535);
    return stored + QStringLiteral(" / ") + ZQ::c6->stringFromByteCount(byteCount(stored));
}

// One row of the property list: the label goes into column 0, the value into column 1.
struct Property {
    QString label;
    QString value;
};

// The order of the pairs is fixed by W5: L_CellClick acts on rows 0, 2, 12 and 14 by number, and
// L_Change knows the separator, row 11, by its empty label. Inserting or moving a pair means
// changing the row constants there too.
QList<Property> properties(const platform::ListBox &applications, int row)
{
    const auto cell = [&](int column) { return applications.cell(row, column); };
    // Without a seller address the row shows str10, the same address that a click on the artist
    // row opens.
    const QString sellerUrl = cell(sellerUrlColumn).isEmpty() ? ZQ::str10 : cell(sellerUrlColumn);
    return {
        {ZQ::application_(), cell(titleColumn)},
        {ZQ::application_bundle_(), ZQ::str11},
        {ZQ::application_category_(), cell(categoryColumn)},
        {ZQ::application_id_(), ZQ::str13},
        {ZQ::application_price_(), cell(priceColumn)},
        {ZQ::application_release_date_(), cell(releaseDateColumn)},
        {ZQ::app_age(), cell(ageColumn)},
        {ZQ::app_file_size(), fileSizeText(cell(fileSizeColumn))},
        {QStringLiteral("Version"), cell(versionColumn)},
        {ZQ::app_filewrapper(), cell(wrapperColumn)},
        {ZQ::app_minimum_os_(), cell(minimumOsColumn)},
        {QString(), QString()},
        {ZQ::artist_(), cell(artistColumn)},
        {ZQ::seller_(), cell(sellerColumn)},
        {ZQ::app_seller_url(), sellerUrl},
    };
}

void fillList(platform::ListBox &list, const QList<Property> &rows)
{
    // Emptied first, so that filling the window again for another application replaces the rows
    // instead of adding to them.
    list.deleteAllRows();
    for (const Property &property : rows) {
        list.addRow(property.label);
        list.setCell(list.lastIndex(), 1, property.value);
    }
}

} // namespace

namespace ZQ {

void fillApplicationDetails()
{
    const platform::ListBox &applications = W1::get().L(1);
    const int row = applications.listIndex();
    W5 &window = W5::get();
    window.show();
    window.setTitle(application_() + QStringLiteral(" : ") + applications.cell(row, titleColumn) +
                    QStringLiteral(" (") + str13 + QLatin1Char(')'));
    fillList(*window.L, properties(applications, row));
    // The leading line break leaves an empty line above the text.
    window.T(0).setText(QLatin1Char('\n') + applications.cell(row, descriptionColumn));
    window.T(1).setText(QLatin1Char('\n') + applications.cell(row, releaseNotesColumn));
    // 512 by 512 is the size of the canvas C, so the picture covers it exactly.
    window.C->setBackdrop(get_image_32(512, 512).image());
    // m_open_5 creates tb9 with an empty picture, and it gets its icon here; the check covers a
    // toolbar button that does not exist yet.
    if (tb9)
        tb9->setIcon(get_image_32(128, 128).icon());
}

} // namespace ZQ
