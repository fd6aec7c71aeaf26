#include "records/reviewsfile.h"

#include "platform/thread.h"
#include "records/tableaccess.h"
#include "records/xmlwriter.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

struct ReviewAttribute {
    const char *name;
    int column;
};

// After `num`, in file order: the columns up to 4, then 7 and 8, then 5 and 6.
constexpr ReviewAttribute reviewAttributes[] = {
    {"country", 0}, {"id", 1},         {"rating", 2},          {"version", 3}, {"author", 4},
    {"author_url", 7}, {"application_url", 8}, {"title", 5}, {"comment", 6},
};

const QString reviewsSuffix = QStringLiteral("_R.xml");

// The reviews file of the selected application; no file reference without a selected row.
platform::FolderItem selectedReviewsFile()
{
    const WorkingTable &applications = mainWindowAccess().applications();
    const int selected = applications.selectedRow();
    if (selected < 0)
        return {};
    return applicationFile(applications.cell(selected, 1), reviewsSuffix);
}

} // namespace

WriteResult xml_create_reviews()
{
    MainWindowAccess &window = mainWindowAccess();
    WorkingTable &reviews = window.reviews();
    WriteResult result = WriteResult::NothingToWrite;
    if (reviews.rowCount() > 0 && window.applications().rowCount() > 0) {
        IndentedXmlWriter writer("reviews");
        for (int row = 0; row < reviews.rowCount(); ++row) {
            XmlElement record = writer.record("vurova");
            record.attribute("num", QString::number(row));
            for (const ReviewAttribute &field : reviewAttributes)
                record.attribute(field.name, reviews.cell(row, field.column));
            platform::yield();
        }
        // The application is read once the document is built.
        result = saveRecordFile(writer, selectedReviewsFile());
        str20.clear();
        showProcessState(id_creating_reviews1());
    }
    if (!b4)
        showProcessState(id_());
    return result;
}

void xml_load_reviews()
{
    MainWindowAccess &window = mainWindowAccess();
    if (window.applications().rowCount() == 0)
        return;
    const platform::FolderItem file = selectedReviewsFile();
    if (file.isNull())
        return;
    window.reviews().removeAllRows();
    if (!file.exists())
        return;
    XR01 reader;
    loadRecordFile(file, reader);
}

XR01::XR01()
{
    for (const QString &name : ar4)
        fieldNames_ << name.toUtf8();
}

void XR01::Event_StartDocument()
{
    MainWindowAccess &window = mainWindowAccess();
    window.setProgressValue(0);
    window.setProgressMaximum(0);
}

void XR01::Event_StartElement(const QString &name, const XmlAttributeList &attributeList)
{
    if (name.compare(QLatin1String("vurova"), Qt::CaseInsensitive) != 0)
        return;
    TableRow row;
    row.reserve(reviewColumns);
    for (int column = 0; column < reviewColumns; ++column) {
        row << attributeList.value(fieldNames_.value(column));
        platform::yield();
    }
    mainWindowAccess().reviews().appendRow(row);
}

void XR01::Event_EndDocument()
{
    MainWindowAccess &window = mainWindowAccess();
    window.setProgressValue(0);
    window.setProgressMaximum(window.storeCount());
    showProcessState(id_());
}

} // namespace ZQ
