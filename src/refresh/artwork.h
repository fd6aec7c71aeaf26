#pragma once
// The artwork download of an added or refreshed application: one request for its artwork address
// (ZQ::str14 of the selected application, or the new row's), logged and decoded; then the picture stored as the application's artwork file (the
// identifier followed by "_.png", a PNG whatever format came) and read back as the icon the main
// window shows.

#include <QString>

#include "platform/http.h"
#include "platform/picture.h"

namespace ZQ {

struct ArtworkDownload {
    enum class Result {
        Picture,   // `picture` holds the artwork
        NoAnswer,  // no answer came
        NoPicture, // the answer is not a picture
        Aborted,   // ended by Quit
    };
    Result result = Result::NoPicture;
    platform::Picture picture;
    platform::HttpFailure failure = platform::HttpFailure::None; // why no answer came
};

// Downloads and decodes the artwork at `address`; the log row names the application `name`.
ArtworkDownload fetchArtwork(const QString &name, const QString &address);

// Stores `artwork` as the artwork file of the identifier `id`, replacing the old one, and returns the
// stored file fitted into the icon's box; no picture when it could not be stored or read back.
platform::Picture storeArtwork(const platform::Picture &artwork, const QString &id);

// The icon side of the main window's sidebar.
inline constexpr int iconSide = 128;

} // namespace ZQ
