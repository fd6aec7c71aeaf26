#pragma once
// Undoes the content encoding of an HTTP body as its bytes arrive: none ("identity"), gzip or
// deflate. A body that does not decode whole (corrupt, cut short, with bytes after its end, or in
// another encoding) is refused, and the decoded bytes never grow past the room they are given.

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

namespace platform {

class ContentDecoder {
public:
    enum class Result { Ok, Corrupt, TooLarge };

    // `contentEncoding`: the answer's Content-Encoding header (empty when it has none).
    explicit ContentDecoder(const QByteArray &contentEncoding);
    ~ContentDecoder();
    ContentDecoder(const ContentDecoder &) = delete;
    ContentDecoder &operator=(const ContentDecoder &) = delete;

    // Appends the decoded bytes of `input` to `output`; TooLarge, appending nothing more, as soon as
    // more than `room` bytes would be appended. After a result other than Ok, nothing more decodes.
    Result decode(QByteArrayView input, QByteArray &output, qint64 room);

    // Whether the bytes given so far end where the encoded body ends (an empty body always does).
    bool isComplete() const;

private:
    struct Inflater;
    enum class Encoding { Identity, Gzip, Deflate, Unknown };

    Result inflate(QByteArrayView input, QByteArray &output, qint64 room);
    bool startInflater(QByteArrayView firstBytes);

    Encoding encoding_;
    std::unique_ptr<Inflater> inflater_;
    QByteArray held_; // the first byte of a deflate body, until the second tells its form
    bool sawInput_ = false;
    bool failed_ = false;
};

} // namespace platform
