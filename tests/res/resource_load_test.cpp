// Loads every resource of the program by its number, the way the game does, from this test's
// own module (it links the same compiled resource script as the game).
#include "res/resource_ids.h"
#include "vorbin_identity.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Every lookup goes to the module of the running executable, which here is the test binary that
// holds the linked resources.
HMODULE Self() {
    return GetModuleHandleW(nullptr);
}

// The raw bytes of a resource, or empty when it is missing.
std::string ResourceBytes(int id, const wchar_t* type) {
    // The type argument is either a string or an integer wrapped by MAKEINTRESOURCEW, as the icon
    // and manifest tests pass it.
    HRSRC found = FindResourceW(Self(), MAKEINTRESOURCEW(id), type);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(Self(), found);
    // Resource memory needs no unlocking or freeing. A failed load or lock gives the same empty
    // result as a missing resource.
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return {};
    // The length comes from SizeofResource, not from a terminator, so zero bytes inside wave data
    // survive the copy.
    return std::string(static_cast<const char*>(data), SizeofResource(Self(), found));
}

// Little-endian read: the bytes 0x44 0xAC at `at` give 0xAC44 = 44100. at() throws
// std::out_of_range past the end, so a short resource fails the test instead of being read beyond
// its buffer.
std::uint32_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint8_t>(b.at(at)) | static_cast<std::uint8_t>(b.at(at + 1)) << 8;
}
// Two 16-bit halves, low half first: the bytes 80 BB 00 00 read 0xBB80 = 48000.
std::uint32_t U32(const std::string& b, std::size_t at) {
    return U16(b, at) | U16(b, at + 2) << 16;
}

// The tile sheet is 24-bit; the other pictures carry a palette.
TEST(Resources, BitmapsLoadAsPicturesOfTheirSizesAndDepths) {
    struct Case {
        int id, width, height, bitsPerPixel;
    };
    const Case cases[] = {{kBitmapTileSheet, 567, 27, 24},
                          {kBitmapTitleLogo, 200, 50, 8},
                          {kBitmapAboutLogo, 163, 50, 8},
                          {kBitmapHelp, 183, 172, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // LR_CREATEDIBSECTION keeps the resource's own depth instead of converting to the
        // screen's, so bmBitsPixel shows what the resource stores.
        HANDLE image =
            LoadImageW(Self(), MAKEINTRESOURCEW(c.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        ASSERT_NE(image, nullptr);
        DIBSECTION dib{};
        // GetObjectW fills a whole DIBSECTION only for a DIB section, so a return of its full size
        // also proves the load flag took effect.
        ASSERT_EQ(GetObjectW(image, sizeof dib, &dib), static_cast<int>(sizeof dib));
        EXPECT_EQ(dib.dsBm.bmWidth, c.width);
        EXPECT_EQ(dib.dsBm.bmHeight, c.height);
        EXPECT_EQ(dib.dsBm.bmBitsPixel, c.bitsPerPixel);
        DeleteObject(image);
    }
}

// Strong red and green with little blue counts as yellow: RGB(200, 160, 40) passes, and black
// fails on every channel.
bool IsYellow(COLORREF c) {
    return GetRValue(c) > 150 && GetGValue(c) > 110 && GetBValue(c) < 100;
}

// The top border piece as Windows shows it: trim along its lower edge only. Catches a sheet
// stored upside down.
TEST(Resources, TileSheetIsTheRightWayUp) {
    HANDLE sheet = LoadImageW(Self(), MAKEINTRESOURCEW(kBitmapTileSheet), IMAGE_BITMAP, 0, 0,
                              LR_CREATEDIBSECTION);
    ASSERT_NE(sheet, nullptr);
    // GetPixel reads from a device context, not from a bitmap handle, so the sheet is selected
    // into a memory DC first.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, sheet);
    const int topBorder = 6;
    int yellowAbove = 0;
    int yellowBelow = 0;
    // Tiles are 27 pixels square and laid side by side, so piece 6 spans x 162 to 188. Rows 0 to
    // 12 count as its upper half and rows 13 to 26 as its lower half.
    for (int y = 0; y < 27; ++y) {
        for (int x = 0; x < 27; ++x) {
            bool yellow = IsYellow(GetPixel(dc, topBorder * 27 + x, y));
            (y < 13 ? yellowAbove : yellowBelow) += yellow ? 1 : 0;
        }
    }
    // GetPixel counts rows from the top whatever order the bitmap stores them in, so this reads
    // the centre of the first piece.
    EXPECT_EQ(GetPixel(dc, 13, 13), RGB(0, 0, 0)) << "the floor tile";
    // The old bitmap goes back in before the sheet is deleted, because GDI does not delete a
    // bitmap that is still selected into a DC.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(sheet);
    // The trim must lie wholly in the lower half: no yellow pixels above and more than 30 below. A
    // flipped sheet reverses the two counts.
    EXPECT_EQ(yellowAbove, 0);
    EXPECT_GT(yellowBelow, 30);
}

TEST(Resources, SoundsAreWaveResourcesInRiffForm) {
    struct Case {
        int id, channels, rate;
    };
    const Case cases[] = {{kSoundKey, 1, 44100}, {kSoundDoor, 2, 48000}, {kSoundCaught, 2, 48000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::string wave = ResourceBytes(c.id, kSoundResourceType);
        // 44 bytes is a RIFF header with a plain fmt chunk, which covers every offset read below.
        ASSERT_GE(wave.size(), 44u);
        EXPECT_EQ(wave.substr(0, 4), "RIFF");
        // The RIFF size field counts everything after its own 8 bytes of tag and size, so the
        // field plus 8 equals the resource's length.
        EXPECT_EQ(U32(wave, 4) + 8, wave.size());
        EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");
        // In the fmt chunk the channel count sits at byte 22 and the sample rate at byte 24.
        EXPECT_EQ(U16(wave, 22), static_cast<std::uint32_t>(c.channels));
        EXPECT_EQ(U32(wave, 24), static_cast<std::uint32_t>(c.rate));
    }
}

TEST(Resources, IconGroupHoldsThreeSizesAndEachLoads) {
    // GRPICONDIR: reserved, type, count, then 14-byte entries (width, height, colours,
    // reserved, planes, bits, size, id).
    std::string group = ResourceBytes(kIconMain, MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    ASSERT_GE(group.size(), 6u);
    // The count at offset 4 must be 3 before the loop reads three entries starting at offset 6.
    ASSERT_EQ(U16(group, 4), 3u);
    std::vector<int> sizes;
    for (std::size_t i = 0; i < 3; ++i) {
        // Each entry starts with its width byte. Its bit count is 6 bytes in, after width, height,
        // colours, reserved and planes.
        sizes.push_back(static_cast<std::uint8_t>(group.at(6 + 14 * i)));
        EXPECT_EQ(U16(group, 6 + 14 * i + 6), 32u) << "bits per pixel";
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48}));

    // LoadIconW returns a shared icon at the default size, so it is not destroyed here.
    EXPECT_NE(LoadIconW(Self(), MAKEINTRESOURCEW(kIconMain)), nullptr);
    for (int size : sizes) {
        SCOPED_TRACE(size);
        auto icon = static_cast<HICON>(
            LoadImageW(Self(), MAKEINTRESOURCEW(kIconMain), IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour{};
        // GetIconInfo hands back two new bitmaps that the caller deletes, which happens below for
        // each size.
        GetObjectW(info.hbmColor, sizeof colour, &colour);
        EXPECT_EQ(colour.bmWidth, size);
        EXPECT_EQ(colour.bmHeight, size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

TEST(Resources, VersionResourceNamesTheProgramAndItsVersion) {
    wchar_t path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
    DWORD unused = 0;
    // The call only sets the second argument to zero. What matters is the block size it returns.
    DWORD size = GetFileVersionInfoSizeW(path, &unused);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root path returns a pointer into `block`, so `block` must outlive `fixed`. MAKELONG puts
    // its second argument in the high word, so major 1 and minor 2 give 0x00010002.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(VORBIN_VERSION_MINOR, VORBIN_VERSION_MAJOR));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(VORBIN_VERSION_TWEAK, VORBIN_VERSION_PATCH));
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(VORBIN_VERSION_MINOR, VORBIN_VERSION_MAJOR));

    // The name is the one the program shows in its caption and About form.
    for (const wchar_t* key : {L"ProductName", L"FileDescription"}) {
        wchar_t* name = nullptr;
        const std::wstring query = std::wstring(L"\\StringFileInfo\\041004B0\\") + key;
        ASSERT_TRUE(
            VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&name), &length))
            << key;
        // Joining L"" to the narrow literal makes the whole constant wide, so it compares against
        // the wchar_t string.
        EXPECT_STREQ(name, L"" VORBIN_NAME) << key;
    }

    wchar_t* version = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\041004B0\\FileVersion",
                               reinterpret_cast<void**>(&version), &length));
    EXPECT_STREQ(version, L"" VORBIN_VERSION_STRING);
}

TEST(Resources, ManifestAsksForCommonControls6AndGdiScaling) {
    // Resource 1 of type 24 is the manifest Windows applies at process start.
    std::string manifest = ResourceBytes(1, MAKEINTRESOURCEW(24));
    ASSERT_FALSE(manifest.empty());
    // These are plain substring searches on the raw bytes, so the spacing and quoting in the
    // manifest must match exactly.
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string::npos);
    // dpiAware set to false together with gdiScaling set to true leaves the program unaware of DPI
    // while letting Windows draw its GDI output sharper on scaled screens.
    EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/"
                            "WindowsSettings\">false</dpiAware>"),
              std::string::npos);
    EXPECT_NE(manifest.find(">true</gdiScaling>"), std::string::npos);
    // Windows 7, 8, 8.1 and 10/11.
    for (const char* os :
         {"35138b9a-5d96-4fbd-8e2d-a2440225f93a", "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",
          "1f676c76-80e1-4239-95bb-83d0f6d0da78", "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"})
        EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"{") + os + "}\"/>"),
                  std::string::npos)
            << os;
    // The build filled in the program's name.
    EXPECT_NE(manifest.find("name=\"Orvo." VORBIN_NAME "\""), std::string::npos);
    EXPECT_NE(manifest.find("<description>" VORBIN_NAME "</description>"), std::string::npos);
}

} // namespace
