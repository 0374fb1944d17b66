#include "terminal/terminal_platform.h"

#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "terminal/glyphs.h"
#include "terminal/locale_encoding.h"
#include "terminal/restore.h"
#include "terminal/signals.h"
#include "terminal/terminal_device.h"
#include "terminal/write_all.h"

namespace kaldorex::terminal {
namespace {

// Terminals that draw any colour say so in COLORTERM.
bool TerminalHasTrueColor() {
  const char* value = std::getenv("COLORTERM");
  if (value == nullptr) return false;
  const std::string_view name(value);
  return name == "truecolor" || name == "24bit";
}

// A message for standard error, in plain ASCII when the locale is not UTF-8.
std::string Message(const char* utf8Text, bool utf8) {
  if (utf8) return utf8Text;
  std::string ascii;
  for (char c : console::ToCp437(utf8Text)) ascii += AsciiStandIn(static_cast<std::uint8_t>(c));
  return ascii;
}

}  // namespace

std::unique_ptr<console::Platform> OpenTerminal(std::string& error) {
  const Encoding encoding = LocaleEncoding();
  // Output other than UTF-8 keeps to ASCII stand-ins.
  const bool utf8 = encoding == Encoding::kUtf8;
  termios original{};
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO) ||
      ::tcgetattr(STDIN_FILENO, &original) < 0) {
    error = Message(
        "kaldorex : l'entrée et la sortie standard doivent être un terminal ; "
        "lancez le programme dans une fenêtre de terminal.",
        utf8);
    return nullptr;
  }
  ArmRestore(STDIN_FILENO, STDOUT_FILENO, original);
  DeviceOptions options;
  options.utf8 = utf8;
  options.keyboard = encoding;
  options.trueColor = TerminalHasTrueColor();
  options.original = original;
  options.signalPipe = InstallSignalHandlers();
  if (options.signalPipe < 0 || !EnterRawMode(STDIN_FILENO, original)) {
    RestoreTerminal();
    error = Message("kaldorex : impossible de préparer le terminal.", utf8);
    return nullptr;
  }
  // Bracketed paste is asked for with the first frame, in the same write.
  return std::make_unique<TerminalDevice>(options);
}

}  // namespace kaldorex::terminal
