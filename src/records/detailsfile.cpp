#include "records/detailsfile.h"

#include "records/tableaccess.h"
#include "records/xmlwriter.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

// A field's value: a column of the selected row, or (column -1) the given text.
struct DetailsField {
    const char *name;
    int column;
    const QString *text = nullptr;
};

} // namespace

// The order of the file, which is neither the column order nor that of the index file.
void appendApplicationFields(XmlElement root, const WorkingTable &applications, int row, DetailsForm form)
{
    const bool refreshed = form == DetailsForm::Refresh;
    const QString total = QString::number(in11);
    const DetailsField fields[] = {
        {"name", form == DetailsForm::Export ? 7 : 0},
        {"seller", 2},
        {"seller_url", 14},
        {"artist", 3},
        {"artist_url", -1, &str10},
        {"content_rating", 15},
        {"content_advisory_rating", 16},
        {"average_user_rating", 17},
        {"user_rating_count", 18},
        {"average_user_rating_current_version", 19},
        {"user_rating_count_current_version", 20},
        {"price", 5},
        {"images", -1, &str14},
        {"title", refreshed ? 0 : 7},
        {"title_id", 1},
        {"title_url", -1, &str15},
        {"bundle_id", -1, &str11},
        {"file_size_bytes", 21},
        {"version", 26},
        {"wrapper_type", 27},
        {"description", 22},
        {"release_notes", 23},
        {"minimum_os_version", 24},
        {"kind", 25},
        {"category", 10},
        {"category_url", -1, &str12},
        {"release_date", 12},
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
    return saveRecordFile(writer, applicationFile(applications.cell(row, 1), QStringLiteral("_A.xml")));
}

WriteResult xml_create_applications()
{
    MainWindowAccess &window = mainWindowAccess();
    WorkingTable &applications = window.applications();
    setTablesEnabled(window, false);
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
