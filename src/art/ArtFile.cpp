/*
 * Keeps families of sprites and sound clips in one binary file, from which a single family can be
 * read without the others. Writing packs each family into a block and puts a header and a table of
 * names, offsets and sizes in front; reading checks the header, looks the name up in the table,
 * jumps to the block and unpacks it. Writer and Reader must go through the same fields in the same
 * order, as nothing in the bytes marks their types. Numbers are stored as they lie in memory, so
 * the file suits only machines with the same byte order.
 */
#include "art/ArtFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Sprite.h"

namespace app {

namespace {

// Changes whenever the layout below does; a file with another header is not read.
constexpr std::string_view kHeader = "gearwork art 1\n";
constexpr int kLongestSide = 4096;
// 2 to the 24th, the same count as the pixels of a sprite of 4096 by 4096.
constexpr std::uint32_t kMostSamples = 1u << 24;

// Single values are written bare; texts and lists get a 32-bit count in front. The count is of
// elements, not bytes: three floats take 4 + 12 = 16 bytes.
class Writer {
public:
    template <class T>
    requires std::is_trivially_copyable_v<T>
    void put(const T& value) {
        const auto* bytes = reinterpret_cast<const char*>(&value);
        bytes_.insert(bytes_.end(), bytes, bytes + sizeof(T));
    }
    template <class T>
    void putAll(const std::vector<T>& values) {
        put(static_cast<std::uint32_t>(values.size()));
        const auto* bytes = reinterpret_cast<const char*>(values.data());
        bytes_.insert(bytes_.end(), bytes, bytes + values.size() * sizeof(T));
    }
    // A string is not trivially copyable, so the template above does not accept it and this
    // overload is used.
    void put(const std::string& text) {
        put(static_cast<std::uint32_t>(text.size()));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    const std::vector<char>& bytes() const { return bytes_; }

private:
    std::vector<char> bytes_;
};

// Reads what the writer wrote; any read past the end or of an impossible size makes it fail for good.
class Reader {
public:
    // The span does not own its bytes, so the buffer must outlive the reader.
    explicit Reader(std::span<const char> bytes) : bytes_(bytes) {}

    bool failed() const { return failed_; }
    bool atEnd() const { return at_ == bytes_.size(); }

    template <class T>
    requires std::is_trivially_copyable_v<T> T get() {
        // After a failure this stays zero, so counts read later come out as 0 and callers may
        // check failed() once, at the end of a group of reads.
        T value{};
        if (take(sizeof(T))) {
            // take has already moved the position past the value, hence the step back.
            std::memcpy(&value, bytes_.data() + at_ - sizeof(T), sizeof(T));
        }
        return value;
    }
    template <class T>
    std::vector<T> getAll(std::uint32_t most) {
        const auto count = get<std::uint32_t>();
        std::vector<T> values;
        // The limit is checked before any memory is set aside, and take then makes sure that the
        // bytes are really there, so a damaged count cannot cause a huge allocation.
        if (count > most) {
            failed_ = true;
        } else if (take(count * sizeof(T))) {
            values.resize(count);
            std::memcpy(values.data(), bytes_.data() + at_ - count * sizeof(T), count * sizeof(T));
        }
        return values;
    }
    std::string text() {
        const auto length = get<std::uint32_t>();
        if (!take(length)) {
            return {};
        }
        return {bytes_.data() + at_ - length, length};
    }

private:
    bool take(std::size_t count) {
        // Compares with what is left and does not add to the position, as a sum could overflow.
        // With 10 bytes and the position at 8, asking for 4 fails because only 2 are left. The
        // position never passes the end, so the subtraction cannot wrap.
        if (failed_ || bytes_.size() - at_ < count) {
            failed_ = true;
            return false;
        }
        at_ += count;
        return true;
    }

    std::span<const char> bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

// Returns null unless all fields were read and agree with each other: a sprite of 2 by 3 must come
// with exactly 6 pixels.
std::shared_ptr<engine::Sprite> readSprite(Reader& in) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = in.text();
    sprite->width = in.get<std::int32_t>();
    sprite->height = in.get<std::int32_t>();
    sprite->pixelsPerUnit = in.get<float>();
    sprite->pixels = in.getAll<std::uint32_t>(kLongestSide * kLongestSide);
    const bool sized = sprite->width > 0 && sprite->height > 0 && sprite->width <= kLongestSide &&
                       sprite->height <= kLongestSide &&
                       sprite->pixels.size() == static_cast<std::size_t>(sprite->width) * sprite->height;
    // Written as a negated comparison so that a scale that is not a number is refused too.
    return in.failed() || !sized || !(sprite->pixelsPerUnit > 0) ? nullptr : sprite;
}

// The sample rate must be positive, but a clip without samples is accepted.
std::shared_ptr<engine::AudioClip> readClip(Reader& in) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = in.text();
    clip->sampleRate = in.get<std::int32_t>();
    clip->samples = in.getAll<float>(kMostSamples);
    return in.failed() || clip->sampleRate <= 0 ? nullptr : clip;
}

// One bad sprite or clip rejects the whole family. The counts need no limit: a count that is too
// high ends at the first item that cannot be read.
std::optional<ArtSet> readFamily(Reader& in) {
    ArtSet art;
    const auto sprites = in.get<std::uint32_t>();
    for (std::uint32_t i = 0; i < sprites && !in.failed(); ++i) {
        auto sprite = readSprite(in);
        if (!sprite) {
            return std::nullopt;
        }
        art.addSprite(std::move(sprite));
    }
    const auto clips = in.get<std::uint32_t>();
    for (std::uint32_t i = 0; i < clips && !in.failed(); ++i) {
        auto clip = readClip(in);
        if (!clip) {
            return std::nullopt;
        }
        art.addClip(std::move(clip));
    }
    // Catches a count that could not be read, which came out as 0 and skipped its loop.
    return in.failed() ? std::nullopt : std::optional<ArtSet>(std::move(art));
}

}  // namespace

namespace {

// The mirror of readFamily, readSprite and readClip; a change of field or order here must be made
// there as well, along with the header.
std::vector<char> familyBytes(const ArtSet& art) {
    Writer out;
    out.put(static_cast<std::uint32_t>(art.sprites().size()));
    for (const auto& sprite : art.sprites()) {
        out.put(sprite->name);
        out.put(static_cast<std::int32_t>(sprite->width));
        out.put(static_cast<std::int32_t>(sprite->height));
        out.put(sprite->pixelsPerUnit);
        out.putAll(sprite->pixels);
    }
    out.put(static_cast<std::uint32_t>(art.clips().size()));
    for (const auto& clip : art.clips()) {
        out.put(clip->name);
        out.put(static_cast<std::int32_t>(clip->sampleRate));
        out.putAll(clip->samples);
    }
    return out.bytes();
}

// Reads count bytes, or none when the stream ends first.
std::vector<char> readBytes(std::ifstream& stream, std::size_t count) {
    std::vector<char> bytes(count);
    if (!stream.read(bytes.data(), static_cast<std::streamsize>(count))) {
        // A short read leaves a buffer of full size with only part of it filled, so it is dropped
        // whole.
        bytes.clear();
    }
    return bytes;
}

}  // namespace

bool writeArtFile(const std::filesystem::path& file, const ArtFamilies& families, std::string& error) {
    // The header, a table of where each family lies after the table, then the families.
    Writer table;
    table.put(static_cast<std::uint32_t>(families.size()));
    std::vector<std::vector<char>> blocks;
    // Offsets count from the end of the table, whose size is not known until all its entries are
    // written. Blocks of 100 and 50 bytes get the offsets 0 and 100.
    std::uint64_t offset = 0;
    for (const auto& [name, art] : families) {
        blocks.push_back(familyBytes(art));
        table.put(name);
        table.put(offset);
        table.put(static_cast<std::uint64_t>(blocks.back().size()));
        offset += blocks.back().size();
    }
    Writer out;
    // Put character by character, so that the header has no count in front and can be compared
    // directly.
    for (char c : kHeader) {
        out.put(c);
    }
    out.put(static_cast<std::uint32_t>(table.bytes().size()));
    std::vector<char> bytes = out.bytes();
    bytes.insert(bytes.end(), table.bytes().begin(), table.bytes().end());
    for (const auto& block : blocks) {
        bytes.insert(bytes.end(), block.begin(), block.end());
    }
    // Written aside and renamed, so that a build stopped halfway leaves no half file to be read.
    const std::filesystem::path aside = file.string() + ".new";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream stream(aside, std::ios::binary | std::ios::trunc);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out errors that buffering would hide, and also fails when the file could
        // not be opened.
        if (!stream.flush()) {
            error = "cannot write " + aside.string();
            return false;
        }
    }
    std::error_code failure;
    // Takes the place of an existing file of that name. With the error code it reports failure
    // without throwing.
    std::filesystem::rename(aside, file, failure);
    if (failure) {
        error = "cannot write " + file.string() + ": " + failure.message();
        return false;
    }
    return true;
}

// Returns nothing and fills in the error when the file is absent, has another header, is damaged
// or lacks the family.
std::optional<ArtSet> readArtFamily(const std::filesystem::path& file, std::string_view family,
                                    std::string& error) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        error = "no art file at " + file.string();
        return std::nullopt;
    }
    // The header is 15 characters long, so with the table's size this reads 19 bytes.
    const std::vector<char> header = readBytes(stream, kHeader.size() + sizeof(std::uint32_t));
    if (header.empty() || std::string_view(header.data(), kHeader.size()) != kHeader) {
        error = file.string() + " is not an art file of this build";
        return std::nullopt;
    }
    std::uint32_t tableSize = 0;
    std::memcpy(&tableSize, header.data() + kHeader.size(), sizeof(tableSize));
    const std::vector<char> tableBytes = readBytes(stream, tableSize);
    Reader table(tableBytes);
    const auto count = table.get<std::uint32_t>();
    for (std::uint32_t i = 0; i < count && !table.failed(); ++i) {
        const std::string name = table.text();
        const auto offset = table.get<std::uint64_t>();
        const auto size = table.get<std::uint64_t>();
        // After a failed read this goes back to the loop's condition, which ends the search.
        if (table.failed() || name != family) {
            continue;
        }
        // With a table of 60 bytes and an offset of 100 the block starts at 19 + 60 + 100 = 179.
        stream.seekg(static_cast<std::streamoff>(header.size() + tableSize + offset));
        // A size of 0 or from 2 GiB up gives an empty block, which then counts as damaged: even a
        // family with nothing in it has 8 bytes, its two counts.
        const std::vector<char> block =
            size > 0 && size < (1ull << 31) ? readBytes(stream, size) : std::vector<char>{};
        Reader in(block);
        auto art = readFamily(in);
        // Bytes left over mean that the table and the block disagree, so the family is refused
        // though it could be unpacked.
        if (!art || !in.atEnd()) {
            error = file.string() + " is damaged";
            return std::nullopt;
        }
        return art;
    }
    // The loop ends here either because the table broke off or because no entry had the name; the
    // message tells which.
    error = table.failed() ? file.string() + " is damaged"
                           : file.string() + " has no art \"" + std::string(family) + "\"";
    return std::nullopt;
}

}  // namespace app
