/*
 * Stores uploaded data in per-index pages of 256 four-byte slots with a written flag each; Write
 * creates pages on demand, Read and Collect report only flagged slots, and written_ counts
 * distinct slots.
 */
#include "sim/SimDataArea.h"

#include <algorithm>

void SimDataArea::Write(int index, int sub, const SimPacket::Data& data) {
    // An index outside the area or a subindex outside 0..255 is ignored.
    if (!Covers(index) || sub < 0 || sub > 255) return;
    Page& page = pages_[index];
    // Slot sub starts at byte sub * 4, so sub 3 begins at byte 12.
    std::copy(data.begin(), data.end(), page.bytes.begin() + sub * 4);
    // Rewriting a slot replaces its bytes but counts once.
    if (!page.written.test(sub)) {
        page.written.set(sub);
        ++written_;
    }
}

std::optional<SimPacket::Data> SimDataArea::Read(int index, int sub) const {
    const auto page = pages_.find(index);
    if (page == pages_.end() || sub < 0 || sub > 255 || !page->second.written.test(sub)) return std::nullopt;
    SimPacket::Data data;
    std::copy_n(page->second.bytes.begin() + sub * 4, 4, data.begin());
    return data;
}

void SimDataArea::Clear() {
    pages_.clear();
    written_ = 0;
}

QByteArray SimDataArea::Collect(int firstIndex, int unit, int subsPerIndex) const {
    QByteArray image;
    unit = std::clamp(unit, 1, 4);
    subsPerIndex = std::clamp(subsPerIndex, 1, 256);
    for (int index = firstIndex; Covers(index); ++index) {
        const auto page = pages_.find(index);
        // The image stops at the first missing page or unwritten slot, so a gap cuts it there.
        if (page == pages_.end()) return image;
        for (int sub = 0; sub < subsPerIndex; ++sub) {
            if (!page->second.written.test(sub)) return image;
            image.append(reinterpret_cast<const char*>(page->second.bytes.data() + sub * 4), unit);
        }
    }
    return image;
}
