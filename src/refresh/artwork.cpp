/*
 * Turns an artwork address into a stored picture in two separate steps. The fetch writes no
 * artwork file, so a caller can check between the steps that its target still stands; the store
 * then writes the file and returns it, read back, at icon size. Failures travel as data: the kind
 * of a failed fetch becomes a user text only when storing is attempted, and an empty text means
 * success.
 */
#include "refresh/artwork.h"

#include <QUrl>

#include "records/recordfiles.h"
#include "refresh/storerequest.h"
#include "shell/messages.h"
#include "shell/pictures.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

bool isWebAddress(const QString &address)
{
    const QString scheme = QUrl(address).scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString failureText(const ArtworkDownload &download)
{
    using Result = ArtworkDownload::Result;
    switch (download.result) {
    case Result::NoAddress: return artwork_no_address_();
    case Result::NotWebAddress: return artwork_not_web_() + download.address;
    case Result::NoAnswer: return storeFailureText(download.failure, artwork_no_answer_(), artwork_not_picture_());
    case Result::NoPicture: return artwork_not_picture_();
    // Aborted has no text, and an empty failure reads as stored, so a caller has to stop on
    // Aborted before calling storeArtwork.
    case Result::Picture:
    case Result::Aborted: break;
    }
    return {};
}

// A reason that ends with an address or a file's name gets its full stop before the next sentence.
QString asSentence(const QString &text)
{
    static const QString ends = QStringLiteral(".!?");
    if (text.isEmpty() || ends.contains(text.back()))
        return text;
    return text + QLatin1Char('.');
}

} // namespace

ArtworkDownload fetchArtwork(const QString &name, const QString &address)
{
    using Result = ArtworkDownload::Result;
    if (address.isEmpty())
        return {Result::NoAddress, {}, address};
    if (!isWebAddress(address))
        return {Result::NotWebAddress, {}, address};
    const StoreAnswer answer = storeGet(address, artworkAnswerCap);
    if (answer.aborted())
        return {Result::Aborted, {}, address};
    logStoreAnswer(name.trimmed(), answer.status, logs_download_h10(), logs_download_h10_proxy());
    if (!answer.answered())
        return {Result::NoAnswer, {}, address, answer.failure};
    // The status is not looked at: any body that is a picture is the artwork.
    platform::Picture picture = platform::Picture::fromData(answer.body);
    if (picture.isNull())
        return {Result::NoPicture, {}, address};
    return {Result::Picture, std::move(picture), address};
}

StoredArtwork storeArtwork(const ArtworkDownload &download, const QString &id)
{
    if (download.result != ArtworkDownload::Result::Picture)
        return {{}, failureText(download)};
    const platform::FolderItem file = applicationFile(id, QStringLiteral("_.png"));
    if (file.isNull())
        return {{}, artwork_not_saved_() + id};
    if (const platform::Outcome saved = download.picture.savePng(file.path()); !saved)
        return {{}, artwork_not_saved_() + saved.error};
    // Read back from disk rather than scaled from the download, so the icon shows what was stored.
    // The old file is already replaced here, even if the reading fails.
    platform::Picture icon = m_prop(platform::Picture::fromFile(file.path()), iconSide, iconSide);
    if (icon.isNull())
        return {{}, artwork_not_saved_() + file.path()};
    return {std::move(icon), {}};
}

void tellArtworkFailure(const QString &failure, platform::Window *window)
{
    message_(error_artwork(), asSentence(failure) + artwork_later_(), window);
}

} // namespace ZQ
