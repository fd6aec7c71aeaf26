#include "records/reviewsfile.h"

#include "records/tableaccess.h"
#include "records/textlimits.h"
#include "records/xmlwriter.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

// After `num`, in file order: the columns up to 4, then 7 and 8, then 5 and 6.
constexpr ColumnAttribute reviewAttributes[] = {
    {"country", 0}, {"id", 1},         {"rating", 2},          {"version", 3}, {"author", 4},
    {"author_url", 7}, {"application_url", 8}, {"title", 5}, {"comment", 6},
};

// The reviews file of the selected application; no file reference without a selected row.
platform::FolderItem selectedReviewsFile()
{
    const WorkingTable &applications = mainWindowAccess().applications();
    const int selected = applications.selectedRow();
    if (selected < 0)
        return {};
    return reviewsFileOf(applications.cell(selected, 1));
}

} // namespace

WriteResult xml_create_reviews()
{
    MainWindowAccess &window = mainWindowAccess();
    WorkingTable &reviews = window.reviews();
    WriteResult result = WriteResult::NothingToWrite;
    if (reviews.rowCount() > 0 && window.applications().rowCount() > 0) {
        const auto writeReviews = [&reviews](XmlRecordStream &stream) {
            writeRows(stream, "vurova", "num", reviews, reviewAttributes);
        };
        result = saveRecordFile(selectedReviewsFile(), [&writeReviews](const QString &path) {
            return saveStreamedXml(path, "reviews", writeReviews);
        });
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
    streamRecordFile(file, reader);
}

XR01::XR01() : fields_(ar4, reviewColumns, reviewCellLimit) {}

void XR01::Event_StartDocument() { rows_.clear(); }

void XR01::Event_StartElement(const QString &name, const XmlAttributeList &attributeList)
{
    if (name.compare(QLatin1String("vurova"), Qt::CaseInsensitive) != 0)
        return;
    rows_.emplace_back(fields_.readUtf8(attributeList), reviewColumns);
}

// The bar is reset when the rows go in rather than when the document starts: a streamed read that gives
// up part way must leave the window as it was.
void XR01::Event_EndDocument()
{
    MainWindowAccess &window = mainWindowAccess();
    window.setProgressValue(0);
    window.setProgressMaximum(0);
    window.reviews().appendRows(std::move(rows_));
    rows_ = PackedRows();
    window.setProgressValue(0);
    window.setProgressMaximum(window.storeCount());
    showProcessState(id_());
}

} // namespace ZQ
