/*
 * Turns the encoded bytes of an HTTP body into plain ones as they come in, with zlib doing the
 * work for gzip and deflate. The constructor picks the encoding from the header; decode() then
 * takes the pieces in order, and isComplete() is for asking after the last. The zlib stream is
 * created with the first usable bytes and lives on between calls, so a piece may end anywhere. The
 * first result other than Ok sets failed_, after which decode() returns Corrupt and isComplete()
 * false.
 */
#include "platform/contentdecoder.h"

#include <algorithm>
#include <utility>
#include <zlib.h>

namespace platform {
namespace {

constexpr int zlibOrGzipWindow = MAX_WBITS + 32; // either header, told by its first bytes
constexpr int gzipWindow = MAX_WBITS + 16;
constexpr int rawDeflateWindow = -MAX_WBITS;
constexpr qsizetype largestInputPiece = 1 << 30; // what z_stream's counters hold

// The two bytes of a zlib header: compression method 8, and a check that the pair is a multiple of 31.
bool startsWithZlibHeader(QByteArrayView bytes)
{
    // Needs at least two bytes, which inflate() makes sure of for deflate. For 78 9c the low four
    // bits of the first byte are 8 and 0x789c is 30876, or 31 times 996, so the pair counts as a
    // header.
    const auto first = uchar(bytes[0]);
    const auto second = uchar(bytes[1]);
    return (first & 0x0f) == Z_DEFLATED && ((first << 8) | second) % 31 == 0;
}

} // namespace

struct ContentDecoder::Inflater {
    explicit Inflater(int window) { ready = inflateInit2(&stream, window) == Z_OK; }
    ~Inflater() { inflateEnd(&stream); }
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;

    z_stream stream{};
    bool ready = false;
    bool ended = false; // the end of the encoded body (of its last gzip member) has been read
};

ContentDecoder::ContentDecoder(const QByteArray &contentEncoding)
{
    const QByteArray name = contentEncoding.trimmed().toLower();
    if (name.isEmpty() || name == "identity")
        encoding_ = Encoding::Identity;
    else if (name == "gzip" || name == "x-gzip")
        encoding_ = Encoding::Gzip;
    else if (name == "deflate")
        encoding_ = Encoding::Deflate;
    else
        encoding_ = Encoding::Unknown;
}

ContentDecoder::~ContentDecoder() = default;

ContentDecoder::Result ContentDecoder::decode(QByteArrayView input, QByteArray &output, qint64 room)
{
    if (failed_)
        return Result::Corrupt;
    // Leaves sawInput_ alone, so an empty body counts as complete even in an unknown encoding.
    if (input.isEmpty())
        return Result::Ok;
    sawInput_ = true;
    Result result = Result::Ok;
    switch (encoding_) {
    case Encoding::Identity:
        if (input.size() > room)
            result = Result::TooLarge;
        else
            output.append(input);
        break;
    case Encoding::Gzip:
    case Encoding::Deflate:
        result = inflate(input, output, room);
        break;
    case Encoding::Unknown:
        result = Result::Corrupt;
        break;
    }
    failed_ = result != Result::Ok;
    return result;
}

bool ContentDecoder::isComplete() const
{
    if (!sawInput_)
        return true;
    if (failed_ || encoding_ == Encoding::Unknown)
        return false;
    if (encoding_ == Encoding::Identity)
        return true;
    return inflater_ && inflater_->ended;
}

// A deflate body is zlib-wrapped as the standard says, or raw as some servers send it.
bool ContentDecoder::startInflater(QByteArrayView firstBytes)
{
    int window = gzipWindow;
    if (encoding_ == Encoding::Deflate)
        window = startsWithZlibHeader(firstBytes) ? zlibOrGzipWindow : rawDeflateWindow;
    inflater_ = std::make_unique<Inflater>(window);
    return inflater_->ready;
}

ContentDecoder::Result ContentDecoder::inflate(QByteArrayView input, QByteArray &output, qint64 room)
{
    QByteArray firstBytes;
    if (!inflater_) {
        // A deflate body's form shows in its first two bytes.
        held_.append(input);
        // A lone byte waits in held_; with no inflater yet, isComplete() stays false meanwhile.
        if (encoding_ == Encoding::Deflate && held_.size() < 2)
            return Result::Ok;
        // Keeps the held bytes alive for the whole call, since input is only a view of them from
        // here on.
        firstBytes = std::exchange(held_, {});
        input = firstBytes;
        if (!startInflater(input))
            return Result::Corrupt;
    }
    z_stream &stream = inflater_->stream;
    // Counts this call only, so a caller that limits the whole body must lower the room by what
    // earlier calls appended.
    qint64 appended = 0;
    while (!input.isEmpty()) {
        const qsizetype piece = std::min(input.size(), largestInputPiece);
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.data()));
        stream.avail_in = uInt(piece);
        for (;;) {
            if (inflater_->ended) {
                if (stream.avail_in == 0)
                    break;
                // Bytes after the end: only another gzip member may follow.
                if (encoding_ != Encoding::Gzip || inflateReset(&stream) != Z_OK)
                    return Result::Corrupt;
                // The body is unfinished again until this member ends as well.
                inflater_->ended = false;
            }
            unsigned char buffer[16 * 1024];
            stream.next_out = buffer;
            stream.avail_out = sizeof buffer;
            const uInt inputBefore = stream.avail_in;
            const int status = ::inflate(&stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                return Result::Corrupt;
            const qint64 produced = qint64(sizeof buffer - stream.avail_out);
            // Checked before the append: with room for 20000, a first full buffer of 16384 is kept
            // and a second is refused whole.
            if (appended + produced > room)
                return Result::TooLarge;
            output.append(reinterpret_cast<const char *>(buffer), produced);
            appended += produced;
            if (status == Z_STREAM_END) {
                inflater_->ended = true;
                continue;
            }
            // A standstill with input left cannot resolve itself; with none left, zlib is just
            // waiting for the next piece.
            if (produced == 0 && stream.avail_in == inputBefore) {
                if (stream.avail_in != 0)
                    return Result::Corrupt;
                break;
            }
            // A full buffer may mean that more output is waiting inside zlib, so only a partly
            // filled one ends the piece.
            if (stream.avail_in == 0 && stream.avail_out != 0)
                break;
        }
        input = input.sliced(piece);
    }
    return Result::Ok;
}

} // namespace platform
