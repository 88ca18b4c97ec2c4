/*
 * Asks for one line of text in a modal dialog made from IDD_INPUT_BOX. askForText passes a state
 * on its stack through DialogBoxParamW. The dialog procedure keeps the state's address in
 * DWLP_USER at WM_INITDIALOG and fills the title, prompt and proposed text from it. On OK it
 * copies the edit's text back before ending the dialog.
 */
#include "app/win32/input_box.h"

#include "app/win32/resource_ids.h"

namespace win32ui {

namespace {

struct InputBoxState {
  // References to the caller's strings are enough, because askForText blocks until the dialog
  // ends.
  const std::wstring& title;
  const std::wstring& prompt;
  const std::wstring& proposed;
  std::wstring entered;
};

std::wstring textOf(HWND control) {
  // The extra character is room for the terminator GetWindowTextW writes; the resize then cuts the
  // string to the characters actually copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

INT_PTR CALLBACK inputBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      const auto& state = *reinterpret_cast<InputBoxState*>(lParam);
      SetWindowTextW(dialog, state.title.c_str());
      SetDlgItemTextW(dialog, IDC_INPUT_PROMPT, state.prompt.c_str());
      HWND edit = GetDlgItem(dialog, IDC_INPUT_TEXT);
      SetWindowTextW(edit, state.proposed.c_str());
      // The whole proposed text is selected, so typing replaces it.
      SendMessageW(edit, EM_SETSEL, 0, -1);
      SetFocus(edit);
      // FALSE keeps the focus set here; TRUE would let the dialog move it to its first control.
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        auto& state = *reinterpret_cast<InputBoxState*>(GetWindowLongPtrW(dialog, DWLP_USER));
        state.entered = textOf(GetDlgItem(dialog, IDC_INPUT_TEXT));
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

std::optional<std::wstring> askForText(HWND owner, const std::wstring& title,
                                       const std::wstring& prompt, const std::wstring& proposed) {
  InputBoxState state{title, prompt, proposed, {}};
  const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_INPUT_BOX),
                                         owner, inputBoxProc, reinterpret_cast<LPARAM>(&state));
  // Cancel, Esc, closing the box, or a dialog that failed to open all give nothing.
  if (result != IDOK) return std::nullopt;
  return state.entered;
}

}  // namespace win32ui
