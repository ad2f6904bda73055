// Mp3Duration: libmpg123 reads the stream (tags, the encoder's frame count,
// every MPEG version and layer) and counts its samples.
#include "platform/headless/Mp3Duration.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tidy::headless {

namespace {

struct HandleFree {
    void operator()(mpg123_handle* h) const { mpg123_delete(h); }
};

// The bytes as a seekable stream, so that libmpg123 can scan every frame.
struct Memory {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

ssize_t readMemory(void* handle, void* out, size_t count) {
    auto* m = static_cast<Memory*>(handle);
    const size_t n = std::min(count, m->bytes->size() - m->at);
    if (n > 0) std::memcpy(out, m->bytes->data() + m->at, n);  // an empty file has no data() to copy from
    m->at += n;
    return ssize_t(n);
}

off_t seekMemory(void* handle, off_t offset, int whence) {
    auto* m = static_cast<Memory*>(handle);
    const off_t size = off_t(m->bytes->size());
    const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off_t(m->at) : size;
    const off_t to = base + offset;
    if (to < 0 || to > size) return -1;
    m->at = size_t(to);
    return to;
}

// libmpg123 before 1.27 wants one mpg123_init per process (later ones ignore it).
bool libraryReady() {
    static const bool ready = mpg123_init() == MPG123_OK;
    return ready;
}

}  // namespace

bool mp3Duration(const std::vector<uint8_t>& bytes, double& seconds, std::string& reason) {
    seconds = 0;
    int error = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleFree> h(libraryReady() ? mpg123_new(nullptr, &error) : nullptr);
    if (!h) {
        reason = "the MP3 reader cannot start";
        return false;
    }
    mpg123_param(h.get(), MPG123_FLAGS, MPG123_QUIET, 0);
    Memory memory{&bytes};
    if (mpg123_replace_reader_handle(h.get(), readMemory, seekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(h.get(), &memory) != MPG123_OK) {
        reason = std::string("unreadable MP3: ") + mpg123_strerror(h.get());
        return false;
    }
    mpg123_scan(h.get());  // every frame, so a stream without the encoder's count is measured too
    long rate = 0;
    int channels = 0, encoding = 0;
    const off_t samples = mpg123_length(h.get());
    if (mpg123_getformat(h.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || samples <= 0) {
        reason = "no MPEG audio frames";
        return false;
    }
    seconds = double(samples) / double(rate);
    return true;
}

}  // namespace tidy::headless
