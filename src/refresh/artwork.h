#pragma once
// The artwork download of an added or refreshed application: one request for its artwork address,
// logged and decoded; then the picture stored as the application's artwork file (the identifier
// followed by "_.png", a PNG whatever format came) and read back as the icon the main window shows.
// An artwork that cannot be had is told; the application goes on without it.

#include <QString>

#include "platform/http.h"
#include "platform/picture.h"

namespace platform {
class Window;
}

namespace ZQ {

struct ArtworkDownload {
    enum class Result {
        Picture,       // `picture` holds the artwork
        NoAddress,     // the address is empty: nothing was asked
        NotWebAddress, // the address is not http or https: nothing was asked
        NoAnswer,      // no answer came
        NoPicture,     // the answer is not a raster picture
        Aborted,       // ended by Quit
    };
    Result result = Result::NoPicture;
    platform::Picture picture;
    QString address;
    platform::HttpFailure failure = platform::HttpFailure::None; // why no answer came
};

// Downloads and decodes the artwork at `address`; the log row names the application `name`.
ArtworkDownload fetchArtwork(const QString &name, const QString &address);

// What became of a downloaded artwork: the stored file fitted into the icon's box, or why there is none.
struct StoredArtwork {
    platform::Picture icon;
    QString failure; // empty when the artwork was stored
};

// Stores the artwork of `download`, when it holds one, as the artwork file of the identifier `id`,
// replacing the old one; any other outcome keeps the old file.
StoredArtwork storeArtwork(const ArtworkDownload &download, const QString &id);

// Tells that the artwork could not be had, why, and that a refresh fetches it later.
void tellArtworkFailure(const QString &failure, platform::Window *window);

// The icon side of the main window's sidebar.
inline constexpr int iconSide = 128;

} // namespace ZQ
