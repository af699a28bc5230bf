/*
 * Keeps a palette's entries as RGBQUADs and derives from them, on request, the LOGPALETTE block,
 * the 15-bit nearest-entry table and each entry's 15-bit code. Changes of entries through
 * SetEntries or assignment go through Changed, which drops all derived data so it is rebuilt from
 * the new entries when next asked for. Nearest-entry search is a linear scan by squared RGB
 * distance, and the table caches that answer for each 15-bit colour. The default palette is built
 * once per process, with magenta excluded from its table.
 */
#include "TQPalette.h"

#include <cstring>

namespace {
struct Rgb {
    std::uint8_t r, g, b;
};

// The default palette: 0..9 and 246..255 are the static colours of the
// system palette; 10..217 a 6 x 6 x 6 colour cube without its corners;
// 218..245 a grey ramp.
std::vector<Rgb> DefaultTable() {
    std::vector<Rgb> t(256);
    const Rgb low[10] = {{0, 0, 0},       {128, 0, 0},    {0, 128, 0},   {128, 128, 0},
                         {0, 0, 128},     {128, 0, 128},  {0, 128, 128}, {192, 192, 192},
                         {192, 220, 192}, {164, 200, 240}};
    const Rgb high[10] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                          {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                          {0, 255, 255},   {255, 255, 255}};
    for (int i = 0; i < 10; ++i) {
        t[i] = low[i];
        t[246 + i] = high[i];
    }
    // The cube's eight corners are static colours already: left out, so that
    // each colour (magenta above all) has one entry.
    int k = 10;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) {
                const bool corner = (r == 0 || r == 5) && (g == 0 || g == 5) && (b == 0 || b == 5);
                if (!corner)
                    t[k++] = {std::uint8_t(r * 51), std::uint8_t(g * 51), std::uint8_t(b * 51)};
            }
    // The 208 cube entries and 28 greys exactly fill the 236 slots between the static colours, so
    // the ramp stops at k = 246.
    for (int i = 1; k < 246; ++i) {
        const auto v = std::uint8_t(i * 9);  // 9, 18, ... 252
        t[k++] = {v, v, v};
    }
    return t;
}

RGBQUAD Quad(const Rgb& c) {
    return RGBQUAD{c.b, c.g, c.r, 0};
}

int Distance(const RGBQUAD& q, int r, int g, int b) {
    const int dr = q.rgbRed - r, dg = q.rgbGreen - g, db = q.rgbBlue - b;
    return dr * dr + dg * dg + db * db;
}
}  // namespace

TQPalette::TQPalette() = default;

TQPalette::TQPalette(const RGBQUAD* entries, int count) {
    SetEntries(entries, count);
}

TQPalette::~TQPalette() {
    ReleaseHandle();
}

// The LOGPALETTE block and the handle are not copied; the copy builds its own on request, so each
// object releases only its own handle.
TQPalette::TQPalette(const TQPalette& other)
    : quads_(other.quads_),
      nearestTable_(other.nearestTable_),
      colourCodes_(other.colourCodes_),
      valid_(other.valid_),
      count_(other.count_) {}

TQPalette& TQPalette::operator=(const TQPalette& other) {
    if (this != &other) {
        // Releases this object's handle and cached LOGPALETTE, which describe the old entries.
        Changed();
        quads_ = other.quads_;
        nearestTable_ = other.nearestTable_;
        colourCodes_ = other.colourCodes_;
        valid_ = other.valid_;
        count_ = other.count_;
    }
    return *this;
}

void TQPalette::Changed() {
    ReleaseHandle();
    logPalette_.clear();
    nearestTable_.clear();
    colourCodes_.clear();
}

bool TQPalette::SetEntries(const RGBQUAD* entries, int count) {
    // A count of 0 with null entries is accepted and gives a valid, empty palette.
    if (count < 0 || count > kMaxEntries || (count > 0 && !entries)) return false;
    Changed();
    quads_.assign(entries, entries + count);
    for (auto& q : quads_) q.rgbReserved = 0;
    count_ = count;
    valid_ = true;
    return true;
}

void TQPalette::MakeGrey() {
    std::vector<RGBQUAD> q(256);
    for (int i = 0; i < 256; ++i) q[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    SetEntries(q.data(), 256);
}

void TQPalette::MakeDefault() {
    const auto t = DefaultTable();
    std::vector<RGBQUAD> q;
    for (const auto& c : t) q.push_back(Quad(c));
    SetEntries(q.data(), int(q.size()));
}

void TQPalette::MakeSixteen() {
    const auto t = DefaultTable();
    std::vector<RGBQUAD> q;
    for (int i = 0; i < 8; ++i) q.push_back(Quad(t[i]));
    for (int i = 240; i < 248; ++i) q.push_back(Quad(t[i]));
    SetEntries(q.data(), int(q.size()));
}

TQColour TQPalette::EntryColour(int index) const {
    if (index < 0 || index >= count_) return kNoColour;
    const RGBQUAD& q = quads_[index];
    return MakeColour(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

const LOGPALETTE* TQPalette::LogPalette() {
    if (logPalette_.empty()) {
        // Room for at least one entry is allocated, so an empty palette still has a whole
        // LOGPALETTE, with palNumEntries 0.
        logPalette_.assign(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (count_ > 0 ? count_ : 1),
                           0);
        auto* lp = reinterpret_cast<LOGPALETTE*>(logPalette_.data());
        lp->palVersion = 0x300;
        lp->palNumEntries = WORD(count_);
        for (int i = 0; i < count_; ++i)
            lp->palPalEntry[i] =
                PALETTEENTRY{quads_[i].rgbRed, quads_[i].rgbGreen, quads_[i].rgbBlue, 0};
    }
    return reinterpret_cast<const LOGPALETTE*>(logPalette_.data());
}

int TQPalette::FindColour(TQColour colour) const {
    if (colour == kNoColour) return -1;
    for (int i = 0; i < count_; ++i)
        if (EntryColour(i) == (colour & 0xFFFFFF)) return i;
    return -1;
}

int TQPalette::Nearest(TQColour colour) const {
    if (IsPaletteIndex(colour)) return colour & 0xFF;
    return NearestExcluding(colour, -1);
}

int TQPalette::NearestExcluding(TQColour colour, int excludedIndex) const {
    // An index-form colour takes its entry's colour; an index past Count() gives -1.
    if (IsPaletteIndex(colour)) colour = EntryColour(colour & 0xFF);
    if (colour == kNoColour) return -1;
    const int r = RedOf(colour), g = GreenOf(colour), b = BlueOf(colour);
    int best = -1, bestDistance = 0;
    for (int i = 0; i < count_; ++i) {
        if (i == excludedIndex) continue;
        // The result is at most 3 × 255², that is 195075, so an int holds it.
        const int d = Distance(quads_[i], r, g, b);
        if (best < 0 || d <= bestDistance) {  // <=: ties go to the higher index
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void TQPalette::BuildNearestTable(int excludedIndex) {
    nearestTable_.assign(kTableSize, 0);
    for (int i = 0; i < kTableSize - 1; ++i) {
        // Index bits 0..4 are red, 5..9 green and 10..14 blue, each times 8, matching Code15:
        // index 31775 is red 248, green 0, blue 248.
        const TQColour c = MakeColour((i & 31) * 8, ((i >> 5) & 31) * 8, ((i >> 10) & 31) * 8);
        const int n = NearestExcluding(c, excludedIndex);
        nearestTable_[i] = std::uint8_t(n < 0 ? 0 : n);
    }
    // The last slot, which the loop would fill for grey 248, takes the entry nearest pure white
    // instead.
    const int white = NearestExcluding(MakeColour(255, 255, 255), excludedIndex);
    nearestTable_[kTableSize - 1] = std::uint8_t(white < 0 ? 0 : white);
    // There are always 256 codes; slots past count_ stay 0.
    colourCodes_.assign(kMaxEntries, 0);
    for (int i = 0; i < count_; ++i)
        colourCodes_[i] =
            std::uint16_t(Code15(quads_[i].rgbRed, quads_[i].rgbGreen, quads_[i].rgbBlue));
}

const std::uint8_t* TQPalette::NearestTable() {
    // Builds with nothing excluded only when no table exists, so a table built earlier, such as
    // the default palette's, is kept until Changed clears it.
    if (nearestTable_.empty()) BuildNearestTable(-1);
    return nearestTable_.data();
}

const std::uint16_t* TQPalette::ColourCodes() {
    if (colourCodes_.empty()) BuildNearestTable(-1);
    return colourCodes_.data();
}

TQPalette& DefaultPalette() {
    // The exclusion applies to the 15-bit table only; Nearest and FindColour still see every
    // entry.
    static TQPalette palette = [] {
        TQPalette p;
        p.MakeDefault();
        p.BuildNearestTable(kDefaultMagentaIndex);
        return p;
    }();
    return palette;
}
