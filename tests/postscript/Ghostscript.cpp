/*
 * Runs Ghostscript through the shell on a PostScript file and turns what it produces into pixels,
 * a marked box or text. Each command's stdout and stderr are collected in a temporary file, read
 * back and removed. Rendering goes through a binary PPM, which is simple enough to parse here,
 * while the box is read from the text the bbox device prints. The trailing bounding box comes from
 * the PostScript file itself, without the interpreter.
 */
#include "Ghostscript.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace ps_test {

namespace {

// Runs a shell command, returning its exit status and putting stdout and stderr into output.
int run(const std::string& command, std::string& output)
{
    // A writable array, because mkstemp puts the real name in place of the X's.
    char name[] = "/tmp/corvane-gs.XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        return -1;
    // Only the name is needed from here on; the shell opens the file itself.
    close(fd);
    const int status = std::system((command + " >" + name + " 2>&1").c_str());
    output = readFile(name);
    std::remove(name);
    // A command ended by a signal has no exit status and gives -1, so callers comparing with 0 see
    // a failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string gs(const std::string& device, int w, int h)
{
    // FIXEDMEDIA holds the sheet at w x h even if the file asks for another size; at 72 dpi that
    // is also the size in pixels.
    return "gs -dSAFER -dBATCH -dNOPAUSE -r72 -dDEVICEWIDTHPOINTS=" + std::to_string(w) +
           " -dDEVICEHEIGHTPOINTS=" + std::to_string(h) + " -dFIXEDMEDIA -sDEVICE=" + device;
}

bool readPpm(const std::string& path, Rendering& r)
{
    std::ifstream in(path, std::ios::binary);
    // Header fields, with "#" comments between them (the interpreter names itself in one).
    auto field = [&in]() {
        std::string token;
        while (in >> token && token[0] == '#')
            std::getline(in, token);
        return token;
    };
    const std::string magic = field();
    r.width = std::atoi(field().c_str());
    r.height = std::atoi(field().c_str());
    const int maxValue = std::atoi(field().c_str());
    // Exactly one whitespace byte ends the header. Skipping more would swallow pixel bytes that
    // happen to look like whitespace.
    in.get();
    if (magic != "P6" || r.width <= 0 || r.height <= 0 || maxValue != 255)
        return false;
    // Three bytes a pixel: a sheet of 592 x 840 takes 1491840 bytes, and a shorter file fails the
    // read.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(r.width) * r.height * 3);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in)
        return false;
    r.rgb.resize(bytes.size() / 3);
    // The bytes FF 80 00 become 0xFF8000.
    for (std::size_t i = 0; i < r.rgb.size(); ++i)
        r.rgb[i] = static_cast<std::uint32_t>(bytes[3 * i]) << 16 | bytes[3 * i + 1] << 8 |
                   bytes[3 * i + 2];
    return true;
}

}  // namespace

std::string readFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Rendering render(const std::string& path, int w, int h)
{
    Rendering r;
    const std::string png = path + ".png";
    const std::string ppm = path + ".ppm";
    std::string second;
    const int status = run(gs("png16m", w, h) + " -sOutputFile=" + png + " " + path, r.output);
    const int status2 = run(gs("ppmraw", w, h) + " -sOutputFile=" + ppm + " " + path, second);
    r.ok = status == 0 && status2 == 0 && r.output.find("Error") == std::string::npos &&
           readPpm(ppm, r);
    std::remove(png.c_str());
    std::remove(ppm.c_str());
    return r;
}

Box markedBox(const std::string& path, int w, int h)
{
    Box b;
    std::string output;
    if (run(gs("bbox", w, h) + " " + path, output) != 0)
        return b;
    const std::size_t at = output.find("%%HiResBoundingBox:");
    if (at == std::string::npos)
        return b;
    // 19 is the length of the "%%HiResBoundingBox:" label; found stays false unless four numbers
    // follow it.
    std::istringstream in(output.substr(at + 19));
    b.found = static_cast<bool>(in >> b.x1 >> b.y1 >> b.x2 >> b.y2);
    return b;
}

std::string trailingBoundingBox(const std::string& path)
{
    const std::string text = readFile(path);
    // Starting at showpage passes over any bounding box comment in the file's header.
    const std::size_t page = text.find("\nshowpage\n");
    if (page == std::string::npos)
        return "";
    const std::size_t at = text.find("%%BoundingBox:", page);
    if (at == std::string::npos)
        return "";
    // 15 covers the 14 characters of the label and the space after it: "%%BoundingBox: 43 43 549
    // 797" gives "43 43 549 797".
    return text.substr(at + 15, text.find('\n', at) - at - 15);
}

bool Rendering::savePpm(const std::string& path) const
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
    for (std::uint32_t p : rgb) {
        const unsigned char c[3] = {static_cast<unsigned char>(p >> 16),
                                    static_cast<unsigned char>(p >> 8),
                                    static_cast<unsigned char>(p)};
        std::fwrite(c, 1, 3, f);
    }
    return std::fclose(f) == 0;
}

}  // namespace ps_test
