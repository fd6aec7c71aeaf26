#include "refresh/artwork.h"

#include "records/recordfiles.h"
#include "refresh/storerequest.h"
#include "shell/pictures.h"
#include "shell/texts.h"

namespace ZQ {

ArtworkDownload fetchArtwork(const QString &name, const QString &address)
{
    const StoreAnswer answer = storeGet(address, artworkAnswerCap);
    if (answer.aborted())
        return {ArtworkDownload::Result::Aborted, {}};
    logStoreAnswer(name.trimmed(), answer.status, logs_download_h10(), logs_download_h10_proxy());
    if (!answer.answered())
        return {ArtworkDownload::Result::NoAnswer, {}, answer.failure};
    // The status is not looked at: any body that is a picture is the artwork.
    platform::Picture picture = platform::Picture::fromData(answer.body);
    if (picture.isNull())
        return {ArtworkDownload::Result::NoPicture, {}};
    return {ArtworkDownload::Result::Picture, std::move(picture)};
}

platform::Picture storeArtwork(const platform::Picture &artwork, const QString &id)
{
    const platform::FolderItem file = applicationFile(id, QStringLiteral("_.png"));
    if (file.isNull() || !artwork.savePng(file.path()))
        return {};
    return m_prop(platform::Picture::fromFile(file.path()), iconSide, iconSide);
}

} // namespace ZQ
