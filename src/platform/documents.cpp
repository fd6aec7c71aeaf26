/*
 * Hands a file to the desktop's opener, or to a sink when one is set, and turns a refusal into an
 * outcome with a message.
 */
#include "platform/documents.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include "platform/texts.h"

namespace platform {
namespace {

std::function<void(const QString &)> &documentSink()
{
    static std::function<void(const QString &)> sink;
    return sink;
}

} // namespace

Outcome openDocument(const QString &path)
{
    if (documentSink()) {
        documentSink()(path);
        return Outcome::success();
    }
    // fromLocalFile() keeps a "#" or "?" in a file name part of the path; parsed as a URL, it
    // would start a fragment or query.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return Outcome::success();
    return Outcome::failure(texts::document_not_opened().arg(QDir::toNativeSeparators(path)));
}

namespace testing {
void setDocumentSink(std::function<void(const QString &)> sink) { documentSink() = std::move(sink); }
} // namespace testing

} // namespace platform
