#ifndef CORVANE_TEST_GZIPFILES_H
#define CORVANE_TEST_GZIPFILES_H

// Gzip data for tests: what "gzip -k" writes of a text, and a gzip bomb.

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace drel_test {

// What "gzip -k" writes: one gzip member of the whole file.
inline std::string gzip(const std::string& data, int level = Z_DEFAULT_COMPRESSION) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&z, data.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A gzip member of `megabytes` MB of zeros in about a kilobyte per megabyte: one megabyte
// compressed once and repeated (a full flush makes every copy stand alone), with a correct end.
inline std::string gzip_bomb(long long megabytes) {
    const std::string zeros(1 << 20, '\0');
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::string head(1 << 16, '\0');
    z.next_out = reinterpret_cast<Bytef*>(&head[0]);
    z.avail_out = static_cast<uInt>(head.size());
    EXPECT_EQ(deflate(&z, Z_FULL_FLUSH), Z_OK);  // just the gzip header
    head.resize(z.total_out);
    std::string chunk(1 << 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    z.avail_in = static_cast<uInt>(zeros.size());
    z.next_out = reinterpret_cast<Bytef*>(&chunk[0]);
    z.avail_out = static_cast<uInt>(chunk.size());
    EXPECT_EQ(deflate(&z, Z_FULL_FLUSH), Z_OK);
    chunk.resize(z.total_out - head.size());
    deflateEnd(&z);
    std::string bomb = head;
    uLong crc = crc32(0, nullptr, 0);
    const uLong chunk_crc = crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), 1u << 20);
    bomb.reserve(head.size() + chunk.size() * static_cast<std::size_t>(megabytes) + 16);
    for (long long i = 0; i < megabytes; ++i) {
        bomb += chunk;
        crc = crc32_combine(crc, chunk_crc, 1 << 20);
    }
    bomb += std::string("\x03\x00", 2);  // the final, empty block
    const unsigned long long size = static_cast<unsigned long long>(megabytes) << 20;
    for (int i = 0; i < 4; ++i) bomb += static_cast<char>((crc >> (8 * i)) & 0xff);
    for (int i = 0; i < 4; ++i) bomb += static_cast<char>((size >> (8 * i)) & 0xff);
    return bomb;
}

}  // namespace drel_test

#endif
