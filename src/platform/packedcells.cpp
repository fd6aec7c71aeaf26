/*
 * Packs the cells of a row into one allocation and reads them back. The constructors and set()
 * bring their cells to UTF-8 and hand them to build(), which lays out the count, the end offsets
 * and the text in a new block. The conversion buffers are thread_local, so they keep their
 * capacity from row to row and are not shared between threads. Views into them, or into an old
 * block, are needed only until build() has copied the bytes.
 */
#include "platform/packedcells.h"

#include "platform/utf8.h"

#include <QByteArrayView>
#include <QStringEncoder>
#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {
namespace {

bool hasSurrogate(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
}

// The text without its unpaired surrogates, which the files never hold either.
QString withoutUnpairedSurrogates(QStringView text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A high surrogate counts as paired only when a low one follows directly; both are then
        // kept and the index skips the second.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            kept += c;
            kept += text[++i];
        } else if (!c.isSurrogate()) {
            kept += c;
        }
    }
    return kept;
}

// Appends the UTF-8 of `text` at `out` (room for three bytes per code unit); returns the end.
char *appendUtf8(char *out, const QString &text)
{
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    if (Q_UNLIKELY(hasSurrogate(text)))
        return encoder.appendToBuffer(out, withoutUnpairedSurrogates(text));
    return encoder.appendToBuffer(out, text);
}

// UTF-8 of several cells at once, in one reused buffer.
class Utf8Cells {
public:
    // Encodes the first `columns` cells; missing ones are empty.
    void encode(const QStringList &cells, int columns)
    {
        // One UTF-16 unit takes at most three bytes, and a surrogate pair takes four for its two
        // units, so "a€" reserves 6 bytes and uses 4.
        qsizetype room = 0;
        for (int column = 0; column < columns && column < cells.size(); ++column)
            room += 3 * cells.at(column).size();
        // Sized in full before any byte is written: growing it later could move the text away from
        // `out`.
        buffer_.resize(std::size_t(room));
        ends_.assign(std::size_t(columns), 0);
        char *out = buffer_.data();
        for (int column = 0; column < columns; ++column) {
            if (column < cells.size())
                out = appendUtf8(out, cells.at(column));
            // A cell past the end of the list repeats the previous end and so reads as empty.
            ends_[std::size_t(column)] = std::size_t(out - buffer_.data());
        }
    }
    QByteArrayView cell(int column) const
    {
        const std::size_t begin = column == 0 ? 0 : ends_[std::size_t(column) - 1];
        return {buffer_.data() + begin, qsizetype(ends_[std::size_t(column)] - begin)};
    }

private:
    std::vector<char> buffer_;
    std::vector<std::size_t> ends_;
};

} // namespace

template <class CellBytes> void PackedCells::build(int count, CellBytes cellBytes)
{
    // The views are gathered first, so that the block can be allocated once at its final size.
    thread_local std::vector<QByteArrayView> cells;
    cells.clear();
    std::size_t textSize = 0;
    for (int column = 0; column < count; ++column) {
        cells.push_back(cellBytes(column));
        textSize += std::size_t(cells.back().size());
    }
    // One offset for the count and one for each cell's end: "ab", "" and "xyz" give a 16-byte
    // header holding 3, 2, 2, 5, followed by the text "abxyz".
    const std::size_t headerSize = sizeof(Offset) * std::size_t(count + 1);
    auto block = std::make_unique_for_overwrite<char[]>(headerSize + textSize);
    const Offset cellCount = Offset(count);
    std::memcpy(block.get(), &cellCount, sizeof cellCount);
    char *text = block.get() + headerSize;
    Offset end = 0;
    for (int column = 0; column < count; ++column) {
        const QByteArrayView cell = cells[std::size_t(column)];
        // An empty view may carry a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!cell.isEmpty())
            std::memcpy(text + end, cell.data(), std::size_t(cell.size()));
        end += Offset(cell.size());
        std::memcpy(block.get() + sizeof(Offset) * std::size_t(column + 1), &end, sizeof end);
    }
    block_ = std::move(block);
}

PackedCells::PackedCells(std::span<const QByteArrayView> cells, int columns)
{
    build(columns, [&cells](int column) {
        return std::size_t(column) < cells.size() ? cells[std::size_t(column)] : QByteArrayView();
    });
}

PackedCells::PackedCells(const QStringList &cells, int columns)
{
    thread_local Utf8Cells encoded;
    encoded.encode(cells, columns);
    build(columns, [](int column) { return encoded.cell(column); });
}

QString PackedCells::text(int column) const
{
    // Checked here because utf8() reads the offsets without a bounds check.
    if (column < 0 || column >= count())
        return {};
    return textOfUtf8(utf8(column));
}

// Builds the whole row anew, since a cell of another length shifts the text after it.
void PackedCells::set(int column, const QString &value, int columns)
{
    thread_local std::vector<char> encoded;
    encoded.resize(std::size_t(3 * value.size()));
    const QByteArrayView replacement(encoded.data(), appendUtf8(encoded.data(), value) - encoded.data());
    // Keeps the old block alive until build() returns, because the unchanged cells are views into
    // it.
    const PackedCells old = std::move(*this);
    const int oldCount = old.count();
    // The row never shrinks and always reaches `column`: with 3 cells, `columns` 5 and `column` 6
    // it gets 7 cells, the added ones empty except the one being set.
    build(std::max({columns, oldCount, column + 1}), [&](int cell) {
        if (cell == column)
            return QByteArrayView(replacement);
        return cell < oldCount ? old.utf8(cell) : QByteArrayView();
    });
}

} // namespace platform
