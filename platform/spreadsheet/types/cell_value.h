#pragma once
// The value of one cell: empty, number, text (UTF-8), boolean or error.
//
// A plain value: copy, move, compare and destroy it anywhere, on any thread. Twelve bytes, so
// a stored cell with its style and column takes twenty. Copies of a text share its
// characters (where they live and how they are counted is types/detail's business), so the
// cells that show one shared string of a file hold one text between them.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace spreadsheet {

namespace detail {
struct TextStorage;
// The shared storage of a text value's characters (types/detail/text_storage.h).
void retainText(const char* chars) noexcept;
void releaseText(const char* chars) noexcept;
std::size_t longTextSize(const char* chars) noexcept;
}  // namespace detail

// Error values by their BIFF code.
enum class ErrorCode : std::uint8_t {
  Null = 0x00,
  Div0 = 0x07,
  Value = 0x0F,
  Ref = 0x17,
  Name = 0x1D,
  Num = 0x24,
  NA = 0x2A,
};

// "#N/A", "#DIV/0!", ...
std::string_view errorName(ErrorCode code);

class CellValue {
 public:
  enum class Type : std::uint8_t { Empty, Number, Text, Boolean, Error };

  CellValue() = default;
  CellValue(const CellValue& other) noexcept
      : type_(other.type_),
        shortSize_{other.shortSize_[0], other.shortSize_[1], other.shortSize_[2]} {
    std::memcpy(payload_, other.payload_, sizeof payload_);
    if (type_ == Type::Text) detail::retainText(chars());
  }
  CellValue(CellValue&& other) noexcept
      : type_(other.type_),
        shortSize_{other.shortSize_[0], other.shortSize_[1], other.shortSize_[2]} {
    std::memcpy(payload_, other.payload_, sizeof payload_);
    other.type_ = Type::Empty;
  }
  CellValue& operator=(const CellValue& other) noexcept {
    CellValue copy(other);
    swap(copy);
    return *this;
  }
  CellValue& operator=(CellValue&& other) noexcept {
    CellValue moved(std::move(other));
    swap(moved);
    return *this;
  }
  ~CellValue() {
    if (type_ == Type::Text) detail::releaseText(chars());
  }

  static CellValue number(double v) {
    CellValue value(Type::Number);
    std::memcpy(value.payload_, &v, sizeof v);
    return value;
  }
  static CellValue text(std::string_view v);
  static CellValue boolean(bool v) {
    CellValue value(Type::Boolean);
    value.payload_[0] = v ? 1 : 0;
    return value;
  }
  static CellValue error(ErrorCode v) {
    CellValue value(Type::Error);
    value.payload_[0] = static_cast<unsigned char>(v);
    return value;
  }

  Type type() const { return type_; }
  bool isEmpty() const { return type_ == Type::Empty; }
  bool isNumber() const { return type_ == Type::Number; }
  bool isText() const { return type_ == Type::Text; }
  bool isBoolean() const { return type_ == Type::Boolean; }
  bool isError() const { return type_ == Type::Error; }

  // Each accessor answers a neutral value (0, "", false, #N/A) for a value of another type.
  double asNumber() const {
    if (type_ != Type::Number) return 0;
    double v;
    std::memcpy(&v, payload_, sizeof v);
    return v;
  }
  std::string_view asText() const {
    if (type_ != Type::Text) return {};
    const std::uint32_t size = shortSize();
    return {chars(), size != kLongText ? size : detail::longTextSize(chars())};
  }
  // The text with a terminating NUL (for C interfaces); "" for a value of another type.
  const char* asCText() const { return type_ == Type::Text ? chars() : ""; }
  bool asBoolean() const { return type_ == Type::Boolean && payload_[0] != 0; }
  ErrorCode asError() const {
    return type_ == Type::Error ? static_cast<ErrorCode>(payload_[0]) : ErrorCode::NA;
  }

  bool operator==(const CellValue& other) const;

  void swap(CellValue& other) noexcept {
    unsigned char payload[sizeof payload_];
    std::memcpy(payload, payload_, sizeof payload);
    std::memcpy(payload_, other.payload_, sizeof payload);
    std::memcpy(other.payload_, payload, sizeof payload);
    std::swap(type_, other.type_);
    for (int i = 0; i < 3; ++i) std::swap(shortSize_[i], other.shortSize_[i]);
  }

 private:
  // Makes and takes apart text values: the only way in to a text's storage.
  friend struct detail::TextStorage;

  // A text's size as kept beside it: those from this size on ask the storage.
  static constexpr std::uint32_t kLongText = 0xFFFFFF;

  explicit CellValue(Type type) : type_(type) {}
  const char* chars() const {
    const char* c;
    std::memcpy(&c, payload_, sizeof c);
    return c;
  }
  std::uint32_t shortSize() const {
    return shortSize_[0] | std::uint32_t{shortSize_[1]} << 8 | std::uint32_t{shortSize_[2]} << 16;
  }

  // The number, the address of the text's characters, the boolean or the error code;
  // four-byte aligned (read and written with memcpy) so the value packs into twelve bytes.
  alignas(4) unsigned char payload_[8] = {};
  Type type_ = Type::Empty;
  // A text's size below kLongText, in the room the alignment leaves.
  unsigned char shortSize_[3] = {};
};

static_assert(sizeof(CellValue) == 12);

}  // namespace spreadsheet
