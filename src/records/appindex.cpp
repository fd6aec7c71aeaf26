#include "records/appindex.h"

#include "records/applicationcolumns.h"
#include "records/tableaccess.h"
#include "records/textlimits.h"
#include "records/xmlwriter.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

// With rows loaded, the file stays until the next write replaces it (at the latest at quit), and a
// copy is kept; with none, nothing would replace it, so it is set aside like a file that cannot be read.
void reportLeftOut(const QStringList &leftOut, bool rowsLoaded)
{
    const platform::FolderItem file = indexFile();
    QString error;
    const std::optional<QString> keptAs = rowsLoaded ? copyAside(file, &error) : setAside(file, &error);
    const QString kept = keptAs ? index_kept_as_().arg(*keptAs) : index_not_kept_().arg(error);
    reportFileProblem(index_left_out_title().arg(file.name()),
                      index_left_out_().arg(leftOut.join(QStringLiteral(", ")), kept));
}

} // namespace

WriteResult xml_create_app() { return xml_create_app(mainWindowAccess().applications()); }

WriteResult xml_create_app(const TableRows &applications)
{
    WriteResult result = WriteResult::NothingToWrite;
    if (applications.rowCount() > 0) {
        IndentedXmlWriter writer("applications");
        writeRows(writer, "application", "n", applications, applicationAttributes);
        result = saveRecordFile(writer, indexFile());
        showProcessState(id_creating_application1());
        str20.clear();
        IndentedXmlWriter::releaseState();
    }
    showProcessState(id_());
    return result;
}

void xml_load_app()
{
    WorkingTable &applications = mainWindowAccess().applications();
    const platform::FolderItem file = indexFile();
    applications.removeAllRows();
    if (!file.exists())
        return;
    XR00 reader;
    if (loadRecordFile(file, reader) && !reader.leftOut.isEmpty())
        reportLeftOut(reader.leftOut, applications.rowCount() > 0);
}

XR00::XR00() : fields_(ar3, applicationColumns, applicationCellLimit) {}

void XR00::Event_StartElement(const QString &name, const XmlAttributeList &attributeList)
{
    if (name.compare(QLatin1String("application"), Qt::CaseInsensitive) != 0)
        return;
    // Column 13 has no field name, so it stays empty.
    const TableRow row = fields_.read(attributeList);
    if (!isApplicationId(row[1])) {
        leftOut << QStringLiteral("\"%1\" (%2)").arg(row[0], row[1]);
        return;
    }
    mainWindowAccess().applications().appendRow(row);
}

void XR00::Event_EndDocument() { showProcessState(id_()); }

} // namespace ZQ
