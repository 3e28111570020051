#include "box_watcher.h"

#include <chrono>
#include <cwchar>
#include <string>
#include <utility>

namespace brevantor::runner {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(5);
// The control that holds a message box's text.
constexpr int kTextControl = 0xFFFF;

Text WindowText(HWND window) {
  int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  int read = GetWindowTextW(window, text.data(), length + 1);
  return Text(text.begin(), text.begin() + read);
}

Text ItemText(HWND box, int id) {
  HWND item = GetDlgItem(box, id);
  if (item == nullptr) return Text();
  int length = GetWindowTextLengthW(item);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  UINT read = GetDlgItemTextW(box, id, text.data(), length + 1);
  return Text(text.begin(), text.begin() + read);
}

// The icon of the box, from its SS_ICON static control.
uint32_t IconStyle(HWND box) {
  HICON icon = nullptr;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    if ((style & SS_TYPEMASK) == SS_ICON) {
      icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
      if (icon != nullptr) break;
    }
  }
  if (icon == nullptr) return 0;
  const struct {
    LPCWSTR id;
    uint32_t style;
  } kIcons[] = {{IDI_HAND, MB_ICONHAND},
                {IDI_QUESTION, MB_ICONQUESTION},
                {IDI_EXCLAMATION, MB_ICONEXCLAMATION},
                {IDI_ASTERISK, MB_ICONASTERISK}};
  for (const auto& known : kIcons) {
    if (LoadIconW(nullptr, known.id) == icon) return known.style;
  }
  return 0;
}

bool Has(HWND box, int id) { return GetDlgItem(box, id) != nullptr; }

// The buttons of the box.
uint32_t ButtonStyle(HWND box) {
  if (Has(box, IDABORT)) return MB_ABORTRETRYIGNORE;
  if (Has(box, IDYES)) return Has(box, IDCANCEL) ? MB_YESNOCANCEL : MB_YESNO;
  if (Has(box, IDRETRY)) return MB_RETRYCANCEL;
  if (Has(box, IDCANCEL)) return Has(box, IDOK) ? MB_OKCANCEL : MB_OK;
  return MB_OK;
}

// The button that the user presses: OK when there is one.
int ButtonToPress(HWND box) {
  for (int id : {IDOK, IDCANCEL, IDNO, IDIGNORE}) {
    if (Has(box, id)) return id;
  }
  return IDCANCEL;
}

struct Search {
  DWORD process;
  HWND found;
};

// Called by EnumWindows, through the system's frames: nothing here throws.
BOOL CALLBACK FindBox(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<Search*>(parameter);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != search->process || !IsWindowVisible(window)) return TRUE;
  wchar_t class_name[16] = {};
  GetClassNameW(window, class_name, 16);
  if (std::wcscmp(class_name, L"#32770") != 0) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

BoxWatcher::BoxWatcher() : thread_([this] { Watch(); }) {}

BoxWatcher::~BoxWatcher() {
  stop_ = true;
  thread_.join();
}

std::vector<SeenBox> BoxWatcher::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(seen_, {});
}

void BoxWatcher::Watch() {
  while (!stop_) {
    Search search{GetCurrentProcessId(), nullptr};
    EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) {
      Handle(search.found);
    } else {
      std::this_thread::sleep_for(kPollInterval);
    }
  }
}

void BoxWatcher::Handle(HWND box) {
  SeenBox seen;
  seen.title = WindowText(box);
  seen.text = ItemText(box, kTextControl);
  seen.style = IconStyle(box) | ButtonStyle(box);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    seen_.push_back(std::move(seen));
  }
  int button = ButtonToPress(box);
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
  // The same box is not seen twice: wait until it is gone.
  while (!stop_ && IsWindow(box)) std::this_thread::sleep_for(kPollInterval);
}

}  // namespace brevantor::runner
