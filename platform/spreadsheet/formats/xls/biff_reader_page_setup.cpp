/*
 * Gathers a worksheet's page set-up records into a PageSetup. take accepts SETUP, WSBOOL,
 * centring, gridline, margin, header, footer and row-break records and returns false for any other
 * type, so the sheet reader can offer it every record. A later record of the same type replaces
 * what an earlier one set, and out-of-range values fall back to a default or an earlier value.
 * result() combines the pieces once the sheet is read. Fit-to-page decides between the scale and
 * no zoom, and only the margins that had a record replace the setup's own.
 */
#include "platform/spreadsheet/formats/xls/biff_reader_page_setup.h"

#include <algorithm>

#include "platform/spreadsheet/formats/file_numbers.h"
#include "platform/spreadsheet/formats/header_footer_sections.h"

namespace spreadsheet::xls::reading {
namespace {

// SETUP's option flags.
constexpr std::uint16_t kSetupPortrait = 0x0002;
// When set, the paper size, scale and orientation fields are ignored.
constexpr std::uint16_t kSetupNotInitialised = 0x0004;  // paper, scale, orientation unset
// When set, orientation is left as it was, even though paper and scale are still read.
constexpr std::uint16_t kSetupNoOrientation = 0x0040;
constexpr std::size_t kSetupLength = 34;
// WSBOOL's fit-to-page flag.
constexpr std::uint16_t kWsBoolFitToPage = 0x0100;
// The margins the application takes where a sheet has no margin record, in inches.
constexpr double kDefaultSideMargin = 0.75;
constexpr double kDefaultTopBottomMargin = 1.0;
constexpr double kDefaultHeaderFooterMargin = 0.5;
// Rows are 1-based after the +1 in readRowBreaks, so the largest 16-bit row, 65535, becomes 65536.
constexpr int kMaxBreakRow = 65536;

}  // namespace

// The margins for a sheet that has no margin records.
PageSetup PageSetupRecords::defaultSetup() {
  PageSetup setup;
  setup.leftMargin = setup.rightMargin = kDefaultSideMargin;
  setup.topMargin = setup.bottomMargin = kDefaultTopBottomMargin;
  setup.headerMargin = setup.footerMargin = kDefaultHeaderFooterMargin;
  return setup;
}

bool PageSetupRecords::take(const Record& record) {
  const Bytes d = record.data;
  switch (record.type) {
    case record_type::kSetup:
      readSetup(record);
      return true;
    case record_type::kWsBool:
      // Other WSBOOL bits are ignored. In result() the flag decides whether the SETUP scale
      // becomes the zoom.
      if (d.size() >= 2) fitToPage_ = le16(d.data()) & kWsBoolFitToPage;
      return true;
    case record_type::kHCenter:
      if (d.size() >= 2) setup_.centerHorizontally = le16(d.data()) != 0;
      return true;
    case record_type::kVCenter:
      if (d.size() >= 2) setup_.centerVertically = le16(d.data()) != 0;
      return true;
    case record_type::kPrintGridlines:
      if (d.size() >= 2) setup_.printGridlines = le16(d.data()) != 0;
      return true;
    case record_type::kLeftMargin:
      readMargin(record, left_);
      return true;
    case record_type::kRightMargin:
      readMargin(record, right_);
      return true;
    case record_type::kTopMargin:
      readMargin(record, top_);
      return true;
    case record_type::kBottomMargin:
      readMargin(record, bottom_);
      return true;
    case record_type::kHeader:
      readHeaderFooter(record, header_);
      return true;
    case record_type::kFooter:
      readHeaderFooter(record, footer_);
      return true;
    case record_type::kHorizontalPageBreaks:
      readRowBreaks(record);
      return true;
    default:
      return false;
  }
}

void PageSetupRecords::readSetup(const Record& record) {
  if (record.data.size() < kSetupLength) return;
  const std::uint8_t* d = record.data.data();
  const std::uint16_t flags = le16(d + 10);
  // A fit count outside 0..kMaxFitToPages becomes 1. These counts and the header and footer
  // margins are read even when the not-initialised flag is set.
  setup_.fitToPagesWide = intWithin(le16(d + 6), 0, kMaxFitToPages).value_or(1);
  setup_.fitToPagesTall = intWithin(le16(d + 8), 0, kMaxFitToPages).value_or(1);
  setup_.headerMargin =
      withinRange(leF64(d + 16), 0, kMaxMarginInches).value_or(setup_.headerMargin);
  setup_.footerMargin =
      withinRange(leF64(d + 24), 0, kMaxMarginInches).value_or(setup_.footerMargin);
  // Paper, scale and orientation count only where the writer says it set them.
  if (flags & kSetupNotInitialised) return;
  setup_.paperSize = intWithin(le16(d), 1, kMaxPaperSize).value_or(setup_.paperSize);
  // A scale outside the zoom range becomes 100.
  scale_ = intWithin(le16(d + 2), kMinZoomPercent, kMaxZoomPercent).value_or(100);
  if (!(flags & kSetupNoOrientation)) {
    setup_.orientation = (flags & kSetupPortrait) ? Orientation::Portrait : Orientation::Landscape;
  }
}

void PageSetupRecords::readMargin(const Record& record, std::optional<double>& margin) {
  if (record.data.size() < 8) return;
  // An out-of-range margin leaves the earlier value, so the default or a previous record stands.
  if (auto inches = withinRange(leF64(record.data.data()), 0, kMaxMarginInches)) margin = inches;
}

void PageSetupRecords::readHeaderFooter(const Record& record, std::optional<std::string>& text) {
  // An empty record is an empty header or footer.
  if (record.data.empty()) {
    text = std::string();
    return;
  }
  segments_.assign(1, record.data);
  SegmentReader reader(segments_);
  // BIFF8 text has a 16-bit length, and BIFF5 text a one-byte length in the codepage.
  text = biff8_ ? reader.unicodeString(2) : reader.byteString(1, decoder_);
}

void PageSetupRecords::readRowBreaks(const Record& record) {
  if (record.data.size() < 2) return;
  const std::uint8_t* d = record.data.data();
  const std::size_t entrySize = biff8_ ? 6 : 2;  // BIFF8 adds the columns the break spans
  // The count is the least of the stated count, the entries that fit, and the limit. A 14-byte
  // BIFF8 record holds (14 - 2) / 6 = 2 entries even if it claims 5.
  const std::size_t count =
      std::min<std::size_t>({le16(d), (record.data.size() - 2) / entrySize, kMaxManualPageBreaks});
  std::vector<int>& breaks = setup_.rowBreaks;
  breaks.clear();
  for (std::size_t i = 0; i < count; ++i) {
    // The 0-based first row of the new page; row 0 begins the first page anyway.
    const int row = le16(d + 2 + i * entrySize) + 1;
    // A stored 0 becomes row 1 and is dropped, since the first page starts there.
    if (row > 1 && row <= kMaxBreakRow) breaks.push_back(row);
  }
  // Breaks are kept sorted with no duplicates, whatever order the record lists them in.
  std::sort(breaks.begin(), breaks.end());
  breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
}

PageSetup PageSetupRecords::result() const {
  PageSetup setup = setup_;
  // A sheet set to fit pages has no zoom, so the SETUP scale counts only when fitting is off.
  if (fitToPage_) {
    setup.zoom.reset();
  } else {
    setup.zoom = scale_;
  }
  setup.leftMargin = left_.value_or(setup.leftMargin);
  setup.rightMargin = right_.value_or(setup.rightMargin);
  setup.topMargin = top_.value_or(setup.topMargin);
  setup.bottomMargin = bottom_.value_or(setup.bottomMargin);
  // Only a header record replaces the three header sections; without one, the sections already in
  // setup_ stay.
  if (header_) {
    HeaderFooterSections s = splitHeaderFooter(*header_);
    setup.leftHeader = std::move(s.left);
    setup.centerHeader = std::move(s.center);
    setup.rightHeader = std::move(s.right);
  }
  if (footer_) {
    HeaderFooterSections s = splitHeaderFooter(*footer_);
    setup.leftFooter = std::move(s.left);
    setup.centerFooter = std::move(s.center);
    setup.rightFooter = std::move(s.right);
  }
  return setup;
}

}  // namespace spreadsheet::xls::reading
