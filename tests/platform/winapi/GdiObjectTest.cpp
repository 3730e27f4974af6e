// Palettes and the generic GDI object calls (SelectObject, DeleteObject, GetObjectA,
// GetStockObject) on device contexts of the real display.
#include "AttachedWindowTest.h"

#include "platform/wintypes/Records.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using GdiObjects = AttachedWindowTest;

// A LOGPALETTE with room for `count` entries, as the panel allocates it.
struct LogPaletteBuffer {
    // One block holds the header and count entries, so palPalEntry can be indexed from 0 to count
    // - 1.
    explicit LogPaletteBuffer(WORD count)
        : storage(std::make_unique<std::byte[]>(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY)))
    {
        palette()->palVersion = 0x300;
        palette()->palNumEntries = count;
        PALETTEENTRY* entries = palette()->palPalEntry;
        for (WORD i = 0; i < count; ++i) {
            // Entry i is red i, green 255 - i, blue 0, flags 0; for example entry 3 is (3, 252, 0,
            // 0).
            entries[i] = PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 0, 0};
        }
    }
    // A view of the raw bytes as a LOGPALETTE, valid only while storage lives.
    LOGPALETTE* palette() { return reinterpret_cast<LOGPALETTE*>(storage.get()); }
    std::unique_ptr<std::byte[]> storage;
};

// For a palette GetObjectA fills a single WORD with the entry count and returns its size, 2, which
// is checked here.
WORD EntryCount(HGDIOBJ palette)
{
    WORD count = 0;
    EXPECT_EQ(GetObjectA(palette, sizeof(count), &count), static_cast<int>(sizeof(count)));
    return count;
}

// Stands for a font made by the font code: any object that is not a palette.
struct TestFont : GdiObject {
    // Returns 0 for any request; the tests only select and delete this object.
    int Describe(int, void*) const override { return 0; }
};

TEST_F(GdiObjects, PaletteIsCreatedSelectedRealizedAndDeleted)
{
    LogPaletteBuffer description(256);
    HPALETTE palette = CreatePalette(description.palette());
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(EntryCount(palette), 256);
    EXPECT_EQ(GetObjectA(palette, 0, nullptr), static_cast<int>(sizeof(WORD))) << "the size it needs";

    HPALETTE stock = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    ASSERT_NE(stock, nullptr);
    // SelectPalette returns the palette it replaces, so selecting the stock palette back returns
    // ours.
    EXPECT_EQ(SelectPalette(dc, palette, FALSE), stock) << "a DC starts with the default palette";
    EXPECT_EQ(RealizePalette(dc), 0u) << "a TrueColor display maps no entries";
    EXPECT_EQ(SelectPalette(dc, stock, TRUE), palette);

    // Once deleted the handle is dead: describing it, deleting it again and selecting it all fail.
    EXPECT_EQ(DeleteObject(palette), TRUE);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetObjectA(palette, sizeof(WORD), nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DeleteObject(palette), FALSE);
    EXPECT_EQ(SelectPalette(dc, palette, FALSE), nullptr);
}

TEST_F(GdiObjects, PaletteNeedsEntries)
{
    // A missing description and one with zero entries are both refused with null and
    // ERROR_INVALID_PARAMETER.
    LogPaletteBuffer empty(0);
    for (const LOGPALETTE* description :
         {static_cast<const LOGPALETTE*>(nullptr), static_cast<const LOGPALETTE*>(empty.palette())}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(CreatePalette(description), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
}

TEST_F(GdiObjects, StockPaletteSurvivesDeletion)
{
    HGDIOBJ stock = GetStockObject(DEFAULT_PALETTE);
    // Deleting a stock object reports TRUE but keeps it: GetStockObject hands back the same
    // handle, still with 20 entries.
    EXPECT_EQ(DeleteObject(stock), TRUE);
    EXPECT_EQ(GetStockObject(DEFAULT_PALETTE), stock);
    EXPECT_EQ(EntryCount(stock), 20);
}

TEST_F(GdiObjects, DeletingSelectedPaletteRestoresTheDefault)
{
    LogPaletteBuffer description(16);
    HPALETTE palette = CreatePalette(description.palette());
    // Selected, then deleted: the DC falls back to the stock palette, so selecting the stock
    // palette returns the stock palette as the one replaced.
    SelectPalette(dc, palette, FALSE);
    EXPECT_EQ(DeleteObject(palette), TRUE);
    EXPECT_EQ(SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE),
              GetStockObject(DEFAULT_PALETTE));
}

TEST_F(GdiObjects, BadDeviceContextFailsPaletteCalls)
{
    // A released screen DC serves as a dead DC: RealizePalette gives GDI_ERROR with
    // ERROR_INVALID_HANDLE, and SelectPalette gives null.
    HDC screen = GetDC(nullptr);
    ASSERT_EQ(ReleaseDC(nullptr, screen), 1);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(RealizePalette(screen), GDI_ERROR);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(SelectPalette(screen, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE), nullptr);
}

// Each call takes its own kind: SelectObject fonts, SelectPalette palettes.
TEST_F(GdiObjects, SelectObjectSwapsFontsAndSelectPaletteTakesOnlyPalettes)
{
    HGDIOBJ systemFont = GetStockObject(SYSTEM_FONT);
    ASSERT_NE(systemFont, nullptr);
    auto* font = new TestFont;
    // A fresh DC has no font of its own, so SelectObject returns the stock system font as the one
    // replaced.
    EXPECT_EQ(SelectObject(dc, font), systemFont);
    EXPECT_EQ(dc->font, font);
    // Selecting the stock system font stores null in dc->font, not the stock handle.
    EXPECT_EQ(SelectObject(dc, systemFont), font);
    EXPECT_EQ(dc->font, nullptr) << "a null font stands for the system font";

    // After it is deleted while selected, the font handle is refused, so selecting it again
    // returns null.
    SelectObject(dc, font);
    EXPECT_EQ(DeleteObject(font), TRUE) << "deleted while selected: the DC goes back to the system font";
    EXPECT_EQ(dc->font, nullptr);
    EXPECT_EQ(SelectObject(dc, font), nullptr);

    // Kinds do not cross: SelectObject refuses a palette with null, and SelectPalette refuses a
    // font handle with ERROR_INVALID_HANDLE.
    EXPECT_EQ(SelectObject(dc, GetStockObject(DEFAULT_PALETTE)), nullptr);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(SelectPalette(dc, static_cast<HPALETTE>(systemFont), FALSE), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(GdiObjects, SystemFontDescribesItself)
{
    LOGFONTA font{};
    // With a full LOGFONTA buffer the whole record is written, with the face "System" and a
    // positive lfHeight.
    EXPECT_EQ(GetObjectA(GetStockObject(SYSTEM_FONT), sizeof(font), &font), static_cast<int>(sizeof(font)));
    EXPECT_STREQ(font.lfFaceName, "System");
    EXPECT_GT(font.lfHeight, 0);
}

TEST_F(GdiObjects, NullAndUnknownObjectsFail)
{
    // A null handle and an index that no stock object has all fail: FALSE, null, and 0 with
    // ERROR_INVALID_HANDLE.
    EXPECT_EQ(DeleteObject(nullptr), FALSE);
    EXPECT_EQ(GetStockObject(-1), nullptr);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetObjectA(nullptr, 0, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

} // namespace
