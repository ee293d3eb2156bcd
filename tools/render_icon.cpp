// Renders one SVG to square PNGs of the given sizes (the desktop icon in the hicolor sizes).
// Usage: sw_render_icon SVG OUTDIR NAME SIZE... writes OUTDIR/<SIZE>x<SIZE>/apps/NAME.png.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Parses the SVG once and draws that one handle afresh for each size, so no PNG is scaled from
// another. Sizes go in argument order and the first failure ends the run, leaving PNGs already
// written in place. The exit code is 2 for bad arguments and 1 for a failed read, draw or write.
int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s SVG OUTDIR NAME SIZE...\n", argv[0]);
        return 2;
    }
    GError* error = nullptr;
    RsvgHandle* svg = rsvg_handle_new_from_file(argv[1], &error);
    if (!svg) {
        std::fprintf(stderr, "sw_render_icon: cannot read %s: %s\n", argv[1], error ? error->message : "?");
        return 1;
    }
    int rc = 0;
    // Stopping once rc is set also keeps a filled error from being passed to librsvg again, which
    // GLib forbids.
    for (int i = 4; i < argc && rc == 0; ++i) {
        const int size = std::atoi(argv[i]);
        // Text with no leading number becomes 0 and is refused here. At the 4096 limit, four bytes
        // a pixel make a 64 MiB surface.
        if (size <= 0 || size > 4096) {
            std::fprintf(stderr, "sw_render_icon: bad size \"%s\"\n", argv[i]);
            rc = 2;
            break;
        }
        const std::string s = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[2]) / (s + "x" + s) / "apps";
        std::filesystem::create_directories(dir);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(surface);
        const RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
        if (!rsvg_handle_render_document(svg, cr, &viewport, &error)) {
            std::fprintf(stderr, "sw_render_icon: cannot draw %s: %s\n", argv[1],
                         error ? error->message : "?");
            rc = 1;
        } else if (cairo_surface_write_to_png(surface, (dir / (std::string(argv[3]) + ".png")).c_str()) !=
                   CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "sw_render_icon: cannot write %s\n", dir.c_str());
            rc = 1;
        }
        // Failed draws and writes come through here too, as they only set rc.
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    if (error) g_error_free(error);
    g_object_unref(svg);
    return rc;
}
