// The zip archive of stored files: local headers with the data, then the central folder.
#include "platform/zip.h"

#include "core/assert.h"
#include "platform/crc32.h"

namespace {

enum : uint32_t {
    LOCAL_HEADER = 0x04034b50,
    CENTRAL_HEADER = 0x02014b50,
    END_OF_CENTRAL = 0x06054b50,
};

enum : uint16_t {
    VERSION_STORED = 10, // 1.0: stored entries need nothing newer
    METHOD_STORED = 0,
};

void put16(std::string* out, uint32_t v)
{
    out->push_back(char(v & 0xFF));
    out->push_back(char((v >> 8) & 0xFF));
}

void put32(std::string* out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

uint16_t dos_time(const ZipTime& t)
{
    return uint16_t(t.hour << 11 | t.minute << 5 | t.second / 2);
}

uint16_t dos_date(const ZipTime& t)
{
    int year = t.year < 1980 ? 0 : (t.year > 2107 ? 127 : t.year - 1980);
    return uint16_t(year << 9 | t.month << 5 | t.day);
}

// What the local header and the central one share, from "version needed" to the name's
// length.
void put_common(std::string* out, const ZipFile& f, uint32_t crc, const ZipTime& when)
{
    put16(out, VERSION_STORED);
    put16(out, 0); // flags: no data descriptor, no encryption
    put16(out, METHOD_STORED);
    put16(out, dos_time(when));
    put16(out, dos_date(when));
    put32(out, crc);
    put32(out, uint32_t(f.bytes.size())); // stored: compressed size = size
    put32(out, uint32_t(f.bytes.size()));
    put16(out, uint32_t(f.name.size()));
    put16(out, 0); // no extra field
}

} // namespace

std::string zip_stored(const std::vector<ZipFile>& files, const ZipTime& when)
{
    ising_assert(files.size() < 0xFFFF);
    std::string out, central;
    for (const ZipFile& f : files) {
        ising_assert(f.name.size() < 0xFFFF && f.bytes.size() < 0xFFFFFFFFu);
        const uint32_t crc = crc32(f.bytes);
        const uint32_t offset = uint32_t(out.size());
        put32(&out, LOCAL_HEADER);
        put_common(&out, f, crc, when);
        out += f.name;
        out += f.bytes;

        put32(&central, CENTRAL_HEADER);
        put16(&central, VERSION_STORED); // made by: MS-DOS, so no host attributes
        put_common(&central, f, crc, when);
        put16(&central, 0); // no comment
        put16(&central, 0); // disk 0
        put16(&central, 0); // internal attributes
        put32(&central, 0); // external attributes
        put32(&central, offset);
        central += f.name;
    }
    const uint32_t central_at = uint32_t(out.size());
    out += central;
    put32(&out, END_OF_CENTRAL);
    put16(&out, 0); // this disk
    put16(&out, 0); // the disk of the central folder
    put16(&out, uint32_t(files.size()));
    put16(&out, uint32_t(files.size()));
    put32(&out, uint32_t(central.size()));
    put32(&out, central_at);
    put16(&out, 0); // no comment
    return out;
}
