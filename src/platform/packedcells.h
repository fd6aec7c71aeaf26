#pragma once
// The cells of one list row held compactly: their UTF-8 bytes one after another in one block,
// after the offsets where each cell ends. A cell becomes a QString again when it is read.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

namespace platform {

class PackedCells {
public:
    PackedCells() = default;
    // The first `columns` of cells; missing ones are empty.
    PackedCells(const QStringList &cells, int columns);
    // The same from cells given as UTF-8 bytes.
    PackedCells(std::span<const QByteArrayView> cells, int columns);

    int count() const { return block_ ? int(header(0)) : 0; }
    // The text of a cell; empty past the last.
    QString text(int column) const;
    // The same as UTF-8, without copying; valid while the row is unchanged.
    QByteArrayView textUtf8(int column) const
    {
        return column < 0 || column >= count() ? QByteArrayView() : utf8(column);
    }
    // Asks the processor to bring the block closer, for a pass over many rows.
    void prefetch() const { __builtin_prefetch(block_.get()); }
    // Replaces one cell; the row grows to `columns` cells when it holds fewer.
    void set(int column, const QString &value, int columns);

private:
    using Offset = std::uint32_t;
    // The block: the cell count, the end of each cell (from the first byte of text), the text.
    Offset header(int index) const
    {
        Offset value;
        std::memcpy(&value, block_.get() + sizeof(Offset) * std::size_t(index), sizeof value);
        return value;
    }
    // The text of cell `column` as UTF-8, without copying.
    QByteArrayView utf8(int column) const
    {
        const char *text = block_.get() + sizeof(Offset) * std::size_t(header(0) + 1);
        const Offset begin = column == 0 ? 0 : header(column);
        return {text + begin, qsizetype(header(column + 1) - begin)};
    }
    // Builds the block from `count` cells, each given as UTF-8 by cellBytes(column).
    template <class CellBytes> void build(int count, CellBytes cellBytes);

    std::unique_ptr<char[]> block_;
};

} // namespace platform
