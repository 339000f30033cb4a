/*
 * Turns exported PDF, SVG and PNG files into rows of 0xRRGGBB pixels for tests to compare, and
 * counts the drawing elements of an SVG. PDF and SVG pass through a command-line renderer that
 * leaves a temporary image beside the input, which is deleted once read. The SVG's image is
 * decoded by the same PNG reader that takes exported PNGs directly. Failures come back in the
 * result, as ok or wellFormed left false with the tool's text.
 */
#include "CairoRendering.h"

#include <cairo.h>

#include <cstdio>
#include <memory>
#include <sstream>

namespace ps_test {

Rendering renderPdf(const std::string& path)
{
    Rendering r;
    const std::string out = path + ".rendered";
    // With -singlefile pdftoppm adds no page number, only the extension, so the picture is found
    // at out + ".ppm".
    const int status = run("pdftoppm -r 72 -singlefile " + path + " " + out, r.output);
    r.ok = status == 0 && readPpm(out + ".ppm", r);
    std::remove((out + ".ppm").c_str());
    return r;
}

Rendering renderSvg(const std::string& path)
{
    const std::string png = path + ".rendered.png";
    std::string output;
    const int status =
        run("rsvg-convert -d 72 -p 72 -b white -f png -o " + png + " " + path, output);
    // Read whatever the exit status: if no image was made, cairo's message is added after the
    // renderer's own output.
    Rendering r = readPng(png, 72);
    std::remove(png.c_str());
    r.ok = r.ok && status == 0;
    r.output = output + r.output;
    return r;
}

Rendering readPng(const std::string& path, double dpi)
{
    Rendering r;
    // On failure cairo hands back a surface in an error state, not null, so asking its status and
    // destroying it work either way.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
        cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy);
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
        r.output = cairo_status_to_string(cairo_surface_status(image.get()));
        return r;
    }
    const cairo_format_t format = cairo_image_surface_get_format(image.get());
    // Both formats keep a pixel in one 32-bit word with the colour in the low 24 bits, which the
    // loop below relies on.
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) {
        r.output = "unexpected pixel format";
        return r;
    }
    r.width = cairo_image_surface_get_width(image.get());
    r.height = cairo_image_surface_get_height(image.get());
    r.pixelsPerPoint = dpi / 72;
    const unsigned char* data = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    r.rgb.reserve(static_cast<std::size_t>(r.width) * r.height);
    for (int y = 0; y < r.height; ++y) {
        // Rows lie stride bytes apart, which can be more than four times the width.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < r.width; ++x)
            r.rgb.push_back(row[x] & 0xFFFFFFu);  // opaque pixels: no premultiplying to undo
    }
    r.ok = true;
    return r;
}

SvgShapes svgShapes(const std::string& path)
{
    static const char* const script = R"(
import sys, xml.etree.ElementTree as ET
NS = '{http://www.w3.org/2000/svg}'
paths = texts = 0
def walk(e):
    global paths, texts
    for c in e:
        if c.tag == NS + 'defs':
            continue
        if c.tag == NS + 'path':
            paths += 1
        elif c.tag == NS + 'g' and any(u.tag == NS + 'use' for u in c):
            texts += 1
        else:
            walk(c)
walk(ET.parse(sys.argv[1]).getroot())
print(paths, texts)
)";
    SvgShapes s;
    const std::string scriptPath = path + ".count.py";
    if (std::FILE* f = std::fopen(scriptPath.c_str(), "w")) {
        std::fputs(script, f);
        std::fclose(f);
    }
    std::string output;
    const int status = run("python3 " + scriptPath + " " + path, output);
    std::remove(scriptPath.c_str());
    std::istringstream in(output);
    // Output that does not begin with two numbers, such as a Python traceback, fails the
    // extraction.
    s.wellFormed = status == 0 && static_cast<bool>(in >> s.paths >> s.texts);
    if (!s.wellFormed)
        s.output = output;
    return s;
}

}  // namespace ps_test
