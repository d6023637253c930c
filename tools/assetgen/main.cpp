// Asset generator: draws every picture and synthesises every sound of the game, writes them
// into the resource folder, and writes enlarged previews for review.
//   vorbin_assetgen RESOURCE_DIR [PREVIEW_DIR]
#include "file_formats.h"
#include "pictures.h"
#include "sounds.h"
#include "tiles.h"

#include <cstdio>
#include <string>

namespace {

// Factor for the review previews of the pictures and icons; the board preview is enlarged by 2
// instead.
constexpr int kPreviewScale = 8;

// Joins folder and name with a slash and reports any failed write on stderr, so callers only need
// to collect the false.
bool Write(const std::string& dir, const std::string& name, const Bytes& bytes) {
    std::string path = dir + "/" + name;
    if (WriteFileBytes(path, bytes))
        return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

bool WriteSound(const std::string& dir, const std::string& name, const Sound& s) {
    return Write(dir, name, EncodeWav(s.channels, s.sampleRate, s.samples));
}

// Keeps writing after any failure and returns false if any encoding or write failed, so one run
// reports every bad file.
bool WritePictures(const std::string& dir, const std::string& previews) {
    struct Picture {
        const char* name;
        Canvas canvas;
        bool truecolour; // 24-bit; otherwise 8-bit with a palette, which keeps the exe small
    };
    Canvas sheet = MakeTileSheet();
    const Picture pictures[] = {{"tiles", sheet, true},
                                {"logo", MakeTitleLogo(), false},
                                {"about", MakeAboutLogo(), false},
                                {"help", MakeHelpPicture(), false}};
    bool ok = true;
    for (const Picture& p : pictures) {
        // The 24-bit bytes come first because EncodeBmp8 returns false before clearing its output,
        // so a picture with too many colours is still written in 24 bits while the run is marked
        // as failed.
        Bytes file = EncodeBmp24(p.canvas);
        if (!p.truecolour && !EncodeBmp8(p.canvas, file)) {
            std::fprintf(stderr, "%s.bmp has more than 256 colours\n", p.name);
            ok = false;
        }
        // Write comes before "&& ok" so it still runs after an earlier failure; the other order
        // would skip it.
        ok = Write(dir, std::string(p.name) + ".bmp", file) && ok;
        if (!previews.empty())
            ok = Write(previews, std::string(p.name) + "-x8.bmp",
                       EncodeBmp24(p.canvas.Enlarged(kPreviewScale))) &&
                 ok;
    }
    std::vector<Canvas> icons = MakeIconImages();
    ok = Write(dir, "vorbin.ico", EncodeIco(icons)) && ok;
    // The browser edition's app icons, as its manifest names them.
    const Picture appIcons[] = {{"app-icon-192", MakeAppIcon(192), true},
                                {"app-icon-512", MakeAppIcon(512), true},
                                {"app-icon-maskable-512", MakeMaskableAppIcon(512), true}};
    for (const Picture& p : appIcons)
        ok = Write(dir, std::string(p.name) + ".png", EncodePng(p.canvas)) && ok;
    if (!previews.empty()) {
        ok =
            Write(previews, "board-x2.bmp", EncodeBmp24(MakeBoardPreview(sheet).Enlarged(2))) && ok;
        for (const Canvas& icon : icons) {
            // Shown over window grey, as on a typical title bar or desktop.
            Canvas shown(icon.Width(), icon.Height(), Rgb(192, 192, 192));
            shown.DrawOver(icon, 0, 0);
            ok = Write(previews, "icon" + std::to_string(icon.Width()) + "-x8.bmp",
                       EncodeBmp24(shown.Enlarged(kPreviewScale))) &&
                 ok;
        }
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong usage, 1 means some file failed, and 0 means all were written.
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s RESOURCE_DIR [PREVIEW_DIR]\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    // An empty string means no previews are written.
    std::string previews = argc == 3 ? argv[2] : "";
    bool ok = WritePictures(dir, previews);
    // Sounds are still written when the pictures failed; the final status combines both.
    ok = WriteSound(dir, "key.wav", MakeKeySound()) && ok;
    ok = WriteSound(dir, "door.wav", MakeDoorSound()) && ok;
    ok = WriteSound(dir, "caught.wav", MakeCaughtSound()) && ok;
    return ok ? 0 : 1;
}
