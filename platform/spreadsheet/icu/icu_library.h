#pragma once
// ICU, loaded the first time the engine needs what only it has: collation, code pages and
// character properties. Most runs never need it, and loading its libraries at start-up
// costs more than reading a small workbook. The functions are found by the versioned names
// the ICU headers give them (ucol_open is ucol_open_72), so the library must be the
// version the engine was built against.

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <string>

namespace spreadsheet::icu {

// The ICU C functions the engine calls, each resolved from the loaded library.
struct Functions {
  decltype(&::u_errorName) errorName;
  decltype(&::u_getIntPropertyValue) getIntPropertyValue;
  decltype(&::u_strFoldCase) strFoldCase;
  decltype(&::ucnv_open) converterOpen;
  decltype(&::ucnv_close) converterClose;
  decltype(&::ucnv_convert) convert;
  decltype(&::ucnv_toUChars) converterToUChars;
  decltype(&::ucol_open) collatorOpen;
  decltype(&::ucol_close) collatorClose;
  decltype(&::ucol_setReorderCodes) collatorSetReorderCodes;
  decltype(&::ucol_setAttribute) collatorSetAttribute;
  decltype(&::ucol_getSortKey) collatorGetSortKey;
};

// ICU's functions, loading its libraries on the first call (and again on a later call if
// that failed). Throws platform::Error with a Chinese description when they cannot be loaded.
const Functions& functions();

// Loads the functions from the named libraries (the common and the internationalisation
// library); functions() does this with the libraries of the version the engine was built for.
Functions load(const std::string& commonLibrary, const std::string& i18nLibrary);

}  // namespace spreadsheet::icu
