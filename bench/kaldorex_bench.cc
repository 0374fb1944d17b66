// The benchmark of what a user feels: the program in an 80x25 pseudo-terminal
// against raw and curses reference programs, side by side, in alternated
// rounds. Prints a table of medians, spreads and ratios, and the goals met.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/pty_child.h"
#include "bench/vt_screen.h"

namespace kaldorex::bench {
namespace {

// ReadOptions fills this once and the measuring and reporting code reads it as const. An empty
// `curses` or `staticBuild` means that the program is not there: its runs, rows and goals are then
// skipped or count as met. ReadOptions also raises `rounds` and `idleSeconds` to at least 1, so
// there is a sample to take a median of.
struct Options {
  std::string kaldorex, raw, curses;
  std::string staticBuild;  // the same program linked statically, if built
  // A round takes three first-frame samples per program and one sample per timed step, so the
  // default of 5 gives 15 first frames and 5 latencies for each step.
  int rounds = 5;
  int idleSeconds = 5;
  bool markdown = false;
  bool showSession = false;
  bool sessionOnly = false;
};

// A key sent, and a text the screen must show once the program has answered.
struct Step {
  // Sent in one go, so a single step may answer several prompts, as "20\r40\r" does.
  std::string keys;
  // When empty, RunStep checks no text and only requires the program to settle.
  std::string expect;
  // Empty for a step that only leads to the next one. Otherwise it is also the key of
  // Targets::afterStep and ProgramFigures::timed, so two steps of the same program must not share
  // a name: the later target would replace the earlier one and their samples would mix.
  std::string timedAs;  // the name of the figure, for a measured step
};

// Steps replayed in order from a freshly started process, so the first one must fit the program's
// opening screen.
struct Path {
  std::string name;
  std::vector<Step> steps;
};

// The values of one figure over the rounds. Median, Min and Max give 0 when nothing was added,
// which lets the report handle a program that was not run without a special case.
struct Samples {
  std::vector<double> values;
  void Add(double v) { values.push_back(v); }
  double Median() const {
    if (values.empty()) return 0;
    // Sorts a copy, so the method stays const and `values` keeps the order of the rounds.
    std::vector<double> v = values;
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    // An odd count takes the middle value and an even count the mean of the two middle ones: {1,
    // 2, 9} gives v[1] = 2, and {1, 2, 4, 9} gives (2 + 4) / 2 = 3.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }
  double Min() const {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
  }
  double Max() const {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
  }
};

// Converts through a double, so fractions survive: 1500 microseconds become 1.5.
double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Ends the whole benchmark with status 1, since figures taken from a program on the wrong screen
// would mean nothing. Given a child, it also prints that child's screen row by row, numbered from
// 1, to show where the program really was.
[[noreturn]] void Fail(const std::string& what, const PtyChild* child = nullptr) {
  std::fprintf(stderr, "kaldorex_bench: %s\n", what.c_str());
  if (child) {
    for (int r = 1; r <= kVtRows; ++r)
      std::fprintf(stderr, "  |%s|\n", child->Screen().RowText(r).c_str());
  }
  std::exit(1);
}

// Plays one untimed step. The expected text is looked for once the output has settled, so it must
// still be on the screen at the end; a text that shows briefly and is then overwritten fails the
// step.
void RunStep(PtyChild& child, const Step& step) {
  child.Send(step.keys);
  if (!child.Settle()) Fail("no answer to keys \"" + step.keys + "\"", &child);
  if (!step.expect.empty() && !child.Screen().Contains(step.expect)) {
    Fail("after \"" + step.keys + "\" the screen does not show \"" + step.expect + "\"", &child);
  }
}

// ---------------------------------------------------------------------------
// The paths measured and the session through every screen.

const Path kAboutPath = {"main menu → About → main menu",
                         {{"8", "Barre espace pour retour menu.", "main menu → About"},
                          {" ", "MENU PRINCIPAL", "About → main menu"}}};

// The first step has no figure name, so opening the filter menu is played but not timed; only the
// change to the 2-way page is.
const Path kTwoWayPath = {
    "filter menu → 2-way input page",
    {{"4", "FILTRES", ""}, {"1", "FILTRAGE PASSIF 2 VOIES", "filter menu → 2-way page"}}};

// The last value is typed in a step of its own, without the return key. The timed step then sends
// "\r" alone, and its latency covers computing and drawing the tables but not the echo of the
// digits.
const Path kCabinetPath = {"driver in cabinet: last field → tables",
                           {{"1", "HP marque/ref : ?", ""},
                            {"Test HP 21\r", "Diamètre membrane HP (cm) : ?", ""},
                            {"20\r", "Fr=?", ""},
                            {"40\r", "Qts=?", ""},
                            {"0.4\r", "Vas(L) ?", ""},
                            {"50", "Vas(L) ? 50", ""},
                            {"\r", "3:Quitter", "last field → full tables"}}};

const Path kReferencePath = {"reference: menu → page → menu",
                             {{"x", "Barre espace pour retour menu.", "menu → page"},
                              {"x", "MENU PRINCIPAL", "page → menu"}}};

// Every screen once, with values inside their bounds and one refused.
const std::vector<Step> kSessionSteps = {
    {"1", "HP marque/ref : ?", ""},
    {"Test HP 21\r20\r40\r0.4\r50\r", "3:Quitter", ""},
    {"1", "V choisi ?", ""},
    {"1001\r", " 1 L < V < 1000 L", ""},
    {"40\r", "V choisi ? 40", ""},
    {"2", "MENU PRINCIPAL", ""},
    {"2", "", ""},
    {"20\r40\r2.2\r2\r58.5\r60\r", "", ""},
    {"1", "", ""},
    {"65\r", "", ""},
    {"2", "MENU PRINCIPAL", ""},
    {"3", "", ""},
    {"1", "", ""},
    {"50\r40\r50\r", "", ""},
    {"2", "", ""},
    {"50\r5000\r100\r500\r", "", ""},
    {"5", "MENU PRINCIPAL", ""},
    {"4", "FILTRES", ""},
    {"1", "", ""},
    {"2500\r8\r6\r", "3:Quitter", ""},
    {"1", "FILTRES PASSIFS", ""},
    {"2", "", ""},
    {"500\r5000\r8\r8\r8\r8\r", "3:Quitter", ""},
    {"1", "FILTRES PASSIFS", ""},
    {"3", "", ""},
    {"500\r5000\r8\r8\r", "3:Quitter", ""},
    {"1", "FILTRES PASSIFS", ""},
    {"4", "", ""},
    {"6\r0.5\r", "3:Quitter", ""},
    {"1", "FILTRES PASSIFS", ""},
    {"5", "", ""},
    {"-6\r8\r", "3:Quitter", ""},
    {"1", "FILTRES PASSIFS", ""},
    {"6", "MENU PRINCIPAL", ""},
    {"5", "", ""},
    {"Test HP 21\r6\r40\r30\r53\r50\r30\r17\r", "", ""},
    {"2", "MENU PRINCIPAL", ""},
    {"6", "Petit formulaire", ""},
    {"9", "MENU PRINCIPAL", ""},
    {"8", "Barre espace pour retour menu.", ""},
    {" ", "MENU PRINCIPAL", ""},
};

// The session, with every formulary topic turned to its end before the
// formulary's key 9 (spaces beyond a topic's end are ignored by its menu).
std::vector<Step> SessionSteps() {
  std::vector<Step> steps;
  for (const Step& step : kSessionSteps) {
    // Only one session step consists of exactly "9", the one that leaves the formulary. The topics
    // go in just before it: 8 topics of 1 opening key and 3 spaces, 32 steps in all.
    if (step.keys == "9") {
      for (char topic = '1'; topic <= '8'; ++topic) {
        steps.push_back({std::string(1, topic), "barre espace", ""});
        for (int page = 0; page < 3; ++page) steps.push_back({" ", "", ""});
      }
    }
    steps.push_back(step);
  }
  return steps;
}

// ---------------------------------------------------------------------------

struct TimedFigure {
  // MeasurePath adds one value to each of the three sample sets every time it plays the step, so
  // they stay the same length. `late` counts such runs, not bytes.
  Samples latencyMs;
  Samples bytes;
  Samples lowerBound;  // UTF-8 bytes of the cells that changed
  int late = 0;        // output that came after the frame looked complete
};

struct ProgramFigures {
  Samples firstFrameMs;
  Samples firstFrameBytes;
  // Overwritten by each first-frame run, so these hold the last one; the frame is the same each
  // time, because ReadUntil waits for the same target screen.
  std::size_t visibleBytes = 0, visibleCells = 0;
  std::map<std::string, TimedFigure> timed;
  // The map sorts by name; this list keeps the order in which the figures were first measured, and
  // the report writes its rows from it.
  std::vector<std::string> timedOrder;
  // The highest value over the path runs. MeasureAll raises it further with the traced session,
  // for the two kaldorex entries that have one.
  long peakKb = 0;
  long firstFramePeakKb = 0;  // at the first frame, before any key
};

// Reference screens recorded before any timing starts. The timed runs compare the live screen with
// them to know the moment at which a frame is complete, so the program must draw the same screens
// on every run.
struct Targets {
  VtScreen firstFrame;
  std::map<std::string, VtScreen> afterStep;
};

// `colorterm` is the COLORTERM the program is started with, none when empty.
Targets WarmUp(const std::string& path, const std::vector<Path>& paths,
               const std::string& colorterm = "") {
  Targets targets;
  for (const Path& p : paths) {
    // Each path gets its own process, so that no path depends on where the previous one left the
    // program.
    PtyChild child;
    if (!child.Start(path, false, colorterm)) Fail("cannot start " + path);
    if (!child.Settle()) Fail(path + " shows no first frame", &child);
    targets.firstFrame = child.Screen();
    for (const Step& step : p.steps) {
      RunStep(child, step);
      // Taken after RunStep has settled the child and checked its text, so the target is the
      // finished screen and not one caught halfway.
      if (!step.timedAs.empty()) targets.afterStep[step.timedAs] = child.Screen();
    }
  }
  // Without paths the loop above starts no child, so the first frame is taken from one started
  // here.
  if (paths.empty()) {
    PtyChild child;
    if (!child.Start(path, false, colorterm) || !child.Settle()) {
      Fail(path + " shows no first frame", &child);
    }
    targets.firstFrame = child.Screen();
  }
  return targets;
}

// Starts the program once and times it up to the recorded first frame. The static build is
// measured against the targets of the packaged program, so both must draw identical screens.
void MeasureFirstFrame(const std::string& path, const Targets& targets, ProgramFigures& figures,
                       const std::string& colorterm = "") {
  PtyChild child;
  // Read before Start, so that creating the process and loading the program count as part of the
  // first frame.
  const auto start = Clock::now();
  if (!child.Start(path, false, colorterm)) Fail("cannot start " + path);
  if (!child.ReadUntil(targets.firstFrame, start + std::chrono::seconds(5))) {
    Fail(path + ": the first frame never came", &child);
  }
  // The time is taken before Settle, whose wait for silence must not count. The byte count comes
  // after it, so that output which arrives behind the matching screen is still included.
  figures.firstFrameMs.Add(Ms(Clock::now() - start));
  child.Settle();
  // Read before any key is sent, which separates the cost of starting from that of the
  // computations MeasurePath brings about.
  figures.firstFramePeakKb = std::max(figures.firstFramePeakKb, child.PeakMemoryKb());
  figures.firstFrameBytes.Add(static_cast<double>(child.Output().size()));
  figures.visibleBytes = child.Screen().VisibleBytes();
  figures.visibleCells = child.Screen().VisibleCells();
}

// Plays one path in a new process. Steps without a figure name go through RunStep; a timed step is
// watched until the screen equals the target that WarmUp recorded under the same name. `targets`
// must therefore come from a warm-up with this path, as at() throws for an unknown name.
void MeasurePath(const std::string& path, const Path& p, const Targets& targets,
                 ProgramFigures& figures, const std::string& colorterm = "") {
  PtyChild child;
  if (!child.Start(path, false, colorterm) || !child.Settle()) {
    Fail("cannot start " + path, &child);
  }
  for (const Step& step : p.steps) {
    if (step.timedAs.empty()) {
      RunStep(child, step);
      continue;
    }
    const VtScreen& target = targets.afterStep.at(step.timedAs);
    // A copy of the screen before the key; the cells that differ from it afterwards give the lower
    // bound for the bytes.
    const VtScreen before = child.Screen();
    const std::size_t bytesBefore = child.Output().size();
    // The clock starts before the key is sent, so the latency covers the whole way from the key
    // through the program to the emulated screen.
    const auto start = Clock::now();
    child.Send(step.keys);
    if (!child.ReadUntil(target, start + std::chrono::seconds(5))) {
      Fail(step.timedAs + ": the new frame never came", &child);
    }
    const double latency = Ms(Clock::now() - start);
    // Bytes received by the time the screen matched. If Settle brings more, the frame only looked
    // complete: from 2000 bytes before the key, with a match at 2300 and 2310 after settling, the
    // step counts 310 bytes and one late run.
    const std::size_t matched = child.Output().size();
    child.Settle();
    TimedFigure& figure = figures.timed[step.timedAs];
    // The name is listed only the first time, since later rounds come through here again with the
    // same steps.
    if (std::find(figures.timedOrder.begin(), figures.timedOrder.end(), step.timedAs) ==
        figures.timedOrder.end()) {
      figures.timedOrder.push_back(step.timedAs);
    }
    figure.latencyMs.Add(latency);
    figure.bytes.Add(static_cast<double>(child.Output().size() - bytesBefore));
    figure.lowerBound.Add(static_cast<double>(before.ChangedBytes(child.Screen())));
    if (child.Output().size() != matched) ++figure.late;
  }
  figures.peakKb = std::max(figures.peakKb, child.PeakMemoryKb());
}

// ---------------------------------------------------------------------------
// Idle: every kind of wait at once, each in its own process.

struct IdleFigure {
  // What one process spent between two readings of its cost, taken `idleSeconds` apart. Wakeups
  // are the sum of voluntary and involuntary context switches.
  std::string wait;
  double cpuSeconds = 0;
  double cpuMs = 0;  // the finer figure, from schedstat
  long wakeups = 0;
};

// Starts one process per kind of wait, brings each to its waiting point and then sleeps once for
// all of them, so the measurement lasts `idleSeconds` and not that time multiplied by the number
// of waits.
std::vector<IdleFigure> MeasureIdle(const Options& options) {
  struct Waiter {
    std::string wait;
    std::string path;
    std::vector<Step> steps;
  };
  const std::vector<Waiter> waiters = {
      {"kaldorex: main menu", options.kaldorex, {}},
      {"kaldorex: footer (driver in cabinet)",
       options.kaldorex,
       {{"1", "HP marque/ref", ""}, {"Test HP 21\r20\r40\r0.4\r50\r", "3:Quitter", ""}}},
      {"kaldorex: line entry", options.kaldorex, {{"1", "HP marque/ref : ?", ""}}},
      {"kaldorex: space-bar wait (formulary page)",
       options.kaldorex,
       {{"6", "", ""}, {"8", ".../... = barre espace", ""}}},
      {"raw reference: menu", options.raw, {}},
      {"curses reference: menu", options.curses, {}},
  };
  // Holds only the children that were started. A waiter with an empty path, as when there is no
  // curses reference, gets no entry, so positions here can differ from positions in `waiters`.
  std::vector<std::unique_ptr<PtyChild>> children;
  for (const Waiter& w : waiters) {
    if (w.path.empty()) continue;
    auto child = std::make_unique<PtyChild>();
    if (!child->Start(w.path) || !child->Settle()) Fail("cannot start " + w.path, child.get());
    for (const Step& step : w.steps) RunStep(*child, step);
    children.push_back(std::move(child));
  }
  ::usleep(200000);  // let the terminal layer finish any escape timeout
  // The first reading comes after every child has reached its wait, so that start-up and the keys
  // leading there stay out of the difference.
  std::vector<ProcessCost> before;
  for (auto& child : children) before.push_back(child->Cost());
  ::sleep(static_cast<unsigned>(options.idleSeconds));
  std::vector<IdleFigure> figures;
  std::size_t i = 0;
  for (const Waiter& w : waiters) {
    // Must skip the same waiters as the starting loop. `i` advances only for started children and
    // so keeps `children` and `before` matched with the right name.
    if (w.path.empty()) continue;
    ProcessCost after = children[i]->Cost();
    // Both readings count from the start of the process, so only their difference belongs to the
    // wait; a cpuNs difference of 250000 is reported as 0.25 ms.
    figures.push_back({w.wait, after.cpuSeconds - before[i].cpuSeconds,
                       static_cast<double>(after.cpuNs - before[i].cpuNs) / 1e6,
                       after.voluntarySwitches - before[i].voluntarySwitches +
                           after.involuntarySwitches - before[i].involuntarySwitches});
    ++i;
  }
  return figures;
}

struct PauseFigure {
  double elapsedMs = 0, cpuMs = 0;
  long wakeups = 0;
};

// The last page of a formulary topic pauses 0.5 s before its space-bar wait.
PauseFigure MeasurePause(const std::string& path) {
  PtyChild child;
  if (!child.Start(path) || !child.Settle()) Fail("cannot start " + path, &child);
  RunStep(child, {"6", "", ""});
  RunStep(child, {"8", ".../... = barre espace", ""});
  PauseFigure figure;
  // Turns pages until the text of the last page shows. Each turn overwrites the figures, so those
  // returned belong to the final turn, the one with the pause. The limit of 20 pages keeps the
  // loop from running on if the text does not come.
  for (int page = 0; page < 20 && !child.Screen().Contains("barre espace ..."); ++page) {
    ProcessCost before = child.Cost();
    const auto start = Clock::now();
    RunStep(child, {" ", "", ""});
    ProcessCost after = child.Cost();
    // RunStep returns only after the output has settled, so this time holds the pause and the
    // settling wait together. The cost is read just before it.
    figure.elapsedMs = Ms(Clock::now() - start);
    figure.cpuMs = static_cast<double>(after.cpuNs - before.cpuNs) / 1e6;
    figure.wakeups = after.voluntarySwitches - before.voluntarySwitches +
                     after.involuntarySwitches - before.involuntarySwitches;
  }
  return figure;
}

// ---------------------------------------------------------------------------
// The whole session, traced: its output cut into the frames the program wrote
// between two waits.

struct SessionFigures {
  // `frames`, `bytes` and `lowerBound` leave out the last group of writes, which belongs to the
  // program's exit and is counted in `exitWrites` alone.
  std::size_t bytes = 0, lowerBound = 0;
  int frames = 0, partialFrames = 0, exitWrites = 0;
  long peakKb = 0;
  bool streamMatches = true;
  std::size_t unknownSequences = 0;
};

// Plays the session under tracing, then replays the recorded output through a second emulator, cut
// at the program's waits. The trace supplies the sizes of the writes and the pseudo-terminal the
// bytes themselves; the two must add up for the cuts to fall in the right places.
SessionFigures RunSession(const Options& options, const std::string& colorterm = "") {
  PtyChild child;
  if (!child.Start(options.kaldorex, true, colorterm) || !child.Settle()) {
    Fail("cannot start a traced " + options.kaldorex, &child);
  }
  for (const Step& step : SessionSteps()) {
    RunStep(child, step);
    if (options.showSession) {
      std::fprintf(stderr, "after \"%s\":\n", step.keys.c_str());
      for (int r = 1; r <= kVtRows; ++r)
        std::fprintf(stderr, "  |%s|\n", child.Screen().RowText(r).c_str());
    }
  }
  SessionFigures figures;
  // Read before the key that ends the program is sent.
  figures.peakKb = child.PeakMemoryKb();
  child.Send("7");
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  // Keeps reading after the last key so that the closing writes reach Output(); otherwise the
  // traced sizes would exceed the bytes read. It stops when Read reports no more, or after 5
  // seconds.
  while (Clock::now() < deadline && child.Read(50)) {
  }
  const std::string& stream = child.Output();
  std::vector<TraceEvent> events = child.Trace();
  child.Stop();

  // Frames: the writes between two waits. Those after the last wait end the program.
  std::vector<std::vector<std::size_t>> frames(1);
  for (const TraceEvent& e : events) {
    // A wait closes a frame only if something was written since the previous one, so waits in a
    // row make no empty frames. Writes of 300 and 20, two waits, then a write of 50 give {300, 20}
    // and {50}.
    if (e.kind == TraceEvent::kWait) {
      if (!frames.back().empty()) frames.emplace_back();
    } else {
      frames.back().push_back(e.bytes);
    }
  }
  // A trace that ends in a wait, or that holds no writes, leaves an empty group at the end, which
  // would otherwise be taken for the exit writes.
  if (frames.back().empty()) frames.pop_back();
  // Starts blank and takes the stream frame by frame, because the child's own screen knows only
  // the latest state and not those in between.
  VtScreen screen;
  std::size_t offset = 0;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    std::size_t size = 0;
    for (std::size_t w : frames[f]) size += w;
    // The trace claims more bytes than were read, so later cuts would fall in the wrong places;
    // the replay stops and keeps the figures gathered so far.
    if (offset + size > stream.size()) {
      figures.streamMatches = false;
      break;
    }
    const VtScreen before = screen;
    screen.Feed(std::string_view(stream).substr(offset, size));
    offset += size;
    // The last group is fed to the emulator and added to the offset, so that the final length
    // check covers it, but it is no frame of the session.
    if (f + 1 == frames.size()) {
      figures.exitWrites = static_cast<int>(frames[f].size());
      break;
    }
    ++figures.frames;
    figures.bytes += size;
    // Summed frame by frame, so a cell that changes in ten frames counts ten times. Comparing only
    // the first and last screens would miss nearly all the drawing that the session requires.
    figures.lowerBound += before.ChangedBytes(screen);
    // With more than one write, the terminal can show the frame half drawn between them.
    if (frames[f].size() > 1) {
      ++figures.partialFrames;
      if (options.showSession) {
        std::fprintf(stderr, "partial frame %zu:", f);
        for (std::size_t w : frames[f]) std::fprintf(stderr, " %zu", w);
        std::fprintf(stderr, " bytes; then:\n");
        for (int r = 1; r <= kVtRows; ++r)
          std::fprintf(stderr, "  |%s|\n", screen.RowText(r).c_str());
      }
    }
  }
  // Catches the opposite case too: bytes that were read but that no traced write accounts for.
  if (offset != stream.size()) figures.streamMatches = false;
  figures.unknownSequences = screen.Unknown();
  return figures;
}

// ---------------------------------------------------------------------------
// Report.

std::string Fixed(double v, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  return buffer;
}

// Median with the range: 1.1, 1.2 and 1.5 at two decimals give "1.20 (1.10–1.50)".
std::string Spread(const Samples& s, int decimals) {
  return Fixed(s.Median(), decimals) + " (" + Fixed(s.Min(), decimals) + "–" +
         Fixed(s.Max(), decimals) + ")";
}

std::string Machine() {
  std::ifstream cpu("/proc/cpuinfo");
  std::string line, model = "unknown CPU";
  while (std::getline(cpu, line)) {
    // rfind with position 0 tests for a prefix. The first matching line is enough, as each CPU
    // repeats it, and the +2 skips the colon and the space after it. Where no such line exists,
    // "unknown CPU" stays.
    if (line.rfind("model name", 0) == 0) {
      model = line.substr(line.find(':') + 2);
      break;
    }
  }
  return model + ", " + std::to_string(::sysconf(_SC_NPROCESSORS_ONLN)) + " CPUs (nproc)";
}

std::string Today() {
  std::time_t now = std::time(nullptr);
  char buffer[64];
  // gmtime goes with the literal "UTC" in the format; local time would make the label false.
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
  return buffer;
}

// `measured` and `limit` are only text for the table. Whoever adds the goal works out `met`
// separately, so a changed limit has to be changed in the text and in the comparison.
struct Goal {
  std::string what, measured, limit;
  bool met;
};

std::string Verdict(bool met) {
  return met ? "met" : "**missed**";
}

std::string SelfDirectory() {
  char buffer[4096];
  // readlink writes no terminating zero, so the string is built from the returned length. On
  // failure the current directory stands in.
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  std::string path(buffer, static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/'));
}

bool Executable(const std::string& path) {
  return ::access(path.c_str(), X_OK) == 0;
}

// ---------------------------------------------------------------------------
// The run: options, the measurements, then the report.

Options ReadOptions(int argc, char** argv) {
  Options options;
  // The default paths start from the benchmark's own directory, so it can be run from anywhere.
  const std::string self = SelfDirectory();
  options.kaldorex = self + "/../kaldorex";
  options.raw = self + "/bench_raw_menu";
  options.curses = self + "/bench_curses_menu";
  options.staticBuild = self + "/kaldorex_static";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Advances `i`, captured by reference, past the value it returns, so that the loop does not
    // read the value as an option of its own.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Fail("missing value after " + a);
      return argv[++i];
    };
    if (a == "--kaldorex")
      options.kaldorex = value();
    else if (a == "--raw")
      options.raw = value();
    else if (a == "--curses")
      options.curses = value();
    else if (a == "--static")
      options.staticBuild = value();
    else if (a == "--rounds")
      options.rounds = std::max(1, std::stoi(value()));
    else if (a == "--idle-seconds")
      options.idleSeconds = std::max(1, std::stoi(value()));
    else if (a == "--markdown")
      options.markdown = true;
    else if (a == "--show-session")
      options.showSession = true;
    else if (a == "--session-only")
      options.sessionOnly = true;
    else {
      std::printf(
          "usage: kaldorex_bench [--kaldorex PATH] [--raw PATH] [--curses PATH] [--static PATH]\n"
          "                      [--rounds N] [--idle-seconds S] [--markdown] [--show-session]\n"
          "                      [--session-only]\n");
      // An unknown argument prints the same usage text as --help but ends with status 2.
      std::exit(a == "--help" ? 0 : 2);
    }
  }
  if (!Executable(options.kaldorex)) Fail("no program at " + options.kaldorex);
  if (!Executable(options.raw)) Fail("no raw reference at " + options.raw);
  // Only kaldorex and the raw reference are required. The other two are cleared when missing, and
  // the empty path is what the rest of the code tests.
  if (!Executable(options.curses)) options.curses.clear();
  if (!Executable(options.staticBuild)) options.staticBuild.clear();
  return options;
}

// Copies constants defined higher up. Within one file such objects are initialised from top to
// bottom, so this must stay below the three paths. The order here becomes the order of the
// report's rows.
const std::vector<Path> kKaldorexPaths = {kAboutPath, kTwoWayPath, kCabinetPath};

// Terminals that announce 24-bit colour get the exact PC colours.
const std::string kTrueColor = "truecolor";

struct Measured {
  // `curses` and `staticBuild` keep their empty samples when those programs are missing, so their
  // medians read 0.
  ProgramFigures raw, curses, kaldorex, staticBuild;
  ProgramFigures trueColor;  // kaldorex with COLORTERM=truecolor
  std::vector<IdleFigure> idle;
  PauseFigure pause;
  SessionFigures session, trueColorSession;
  long pathsPeakKb = 0;  // kaldorex's on the paths alone, as the static-pie build is measured
};

// First frames and paths, alternated in a rotating order so that no program
// always goes first.
void MeasureRounds(const Options& options, Measured& m) {
  std::fprintf(stderr, "warming up...\n");
  // Serves the static build as well, which is expected to draw exactly what the packaged program
  // draws.
  const Targets kaldorexTargets = WarmUp(options.kaldorex, kKaldorexPaths);
  const Targets trueColorTargets = WarmUp(options.kaldorex, kKaldorexPaths, kTrueColor);
  // Otherwise the truecolor rows would measure the 16-colour path a second time.
  if (trueColorTargets.firstFrame.SameAs(kaldorexTargets.firstFrame)) {
    Fail(options.kaldorex + " draws the same colours with COLORTERM=" + kTrueColor);
  }
  const Targets rawTargets = WarmUp(options.raw, {kReferencePath});
  // Stays empty without a curses reference; the calls that use it test the same condition.
  Targets cursesTargets;
  if (!options.curses.empty()) cursesTargets = WarmUp(options.curses, {kReferencePath});

  for (int round = 0; round < options.rounds; ++round) {
    std::fprintf(stderr, "round %d of %d\n", round + 1, options.rounds);
    std::vector<std::function<void()>> runs = {
        [&] { MeasureFirstFrame(options.raw, rawTargets, m.raw); },
        [&] {
          if (!options.curses.empty()) MeasureFirstFrame(options.curses, cursesTargets, m.curses);
        },
        [&] { MeasureFirstFrame(options.kaldorex, kaldorexTargets, m.kaldorex); },
        [&] { MeasureFirstFrame(options.kaldorex, trueColorTargets, m.trueColor, kTrueColor); },
        [&] {
          if (!options.staticBuild.empty()) {
            MeasureFirstFrame(options.staticBuild, kaldorexTargets, m.staticBuild);
          }
        },
    };
    for (int repeat = 0; repeat < 3; ++repeat) {
      // Moves the starting program on by one with each repeat and each round. With five entries,
      // round 1 and repeat 2 start at (0 + 1 + 2) % 5 = 3, the truecolor run, and go on with 4, 0,
      // 1 and 2. A slow spell of the machine thus does not keep hitting the same program.
      for (std::size_t k = 0; k < runs.size(); ++k) runs[(k + round + repeat) % runs.size()]();
    }
    MeasurePath(options.raw, kReferencePath, rawTargets, m.raw);
    if (!options.curses.empty()) {
      MeasurePath(options.curses, kReferencePath, cursesTargets, m.curses);
    }
    // The variants of kaldorex take turns on each path, so that they are timed under similar
    // conditions.
    for (const Path& p : kKaldorexPaths) {
      MeasurePath(options.kaldorex, p, kaldorexTargets, m.kaldorex);
      MeasurePath(options.kaldorex, p, trueColorTargets, m.trueColor, kTrueColor);
      if (!options.staticBuild.empty()) {
        MeasurePath(options.staticBuild, p, kaldorexTargets, m.staticBuild);
      }
    }
  }
}

// Runs the measurements one after another, so that neither the idle waits nor the tracing can
// disturb the timed rounds.
Measured MeasureAll(const Options& options) {
  Measured m;
  MeasureRounds(options, m);
  std::fprintf(stderr, "idle, %d s...\n", options.idleSeconds);
  m.idle = MeasureIdle(options);
  m.pause = MeasurePause(options.kaldorex);
  std::fprintf(stderr, "session through every screen (traced)...\n");
  m.session = RunSession(options);
  m.trueColorSession = RunSession(options, kTrueColor);
  // The packaged program's peak is the highest seen, the whole session included.
  m.pathsPeakKb = m.kaldorex.peakKb;
  // Must follow the copy into `pathsPeakKb`. The notes set that copy against the static build,
  // which plays no session; with the session's peak in it the two would not have done the same
  // work.
  m.kaldorex.peakKb = std::max(m.kaldorex.peakKb, m.session.peakKb);
  m.trueColor.peakKb = std::max(m.trueColor.peakKb, m.trueColorSession.peakKb);
  return m;
}

// Every key-to-frame latency of a program, all paths together.
Samples KeyLatencies(const ProgramFigures& f) {
  Samples all;
  // Pools the single values instead of averaging medians. In 5 rounds the raw reference has 2
  // timed steps and so 10 values, kaldorex 4 and so 20.
  for (const auto& [name, figure] : f.timed) {
    for (double v : figure.latencyMs.values) all.Add(v);
  }
  return all;
}

// Looks a wait up by the start of its name; nothing comes back if that program was not measured.
// The last match wins, and several waits begin with "kaldorex", so callers must give enough of the
// name to pick out one.
std::optional<IdleFigure> IdleOf(const std::vector<IdleFigure>& idle, const std::string& prefix) {
  std::optional<IdleFigure> found;
  for (const IdleFigure& f : idle) {
    if (f.wait.rfind(prefix, 0) == 0) found = f;
  }
  return found;
}

double PeakMb(const ProgramFigures& f) {
  return static_cast<double>(f.peakKb) / 1024.0;
}

// Bytes written for the first frame over the UTF-8 bytes of its visible glyphs: 3600 bytes for
// 2000 give 1.8, the excess being cursor moves and colours. The floor of 1 avoids a division by
// zero.
double FullScreenRatio(const ProgramFigures& f) {
  return f.firstFrameBytes.Median() / static_cast<double>(std::max<std::size_t>(f.visibleBytes, 1));
}

double SessionRatio(const SessionFigures& s) {
  return static_cast<double>(s.bytes) / static_cast<double>(std::max<std::size_t>(s.lowerBound, 1));
}

// Divides one median by the other, which is not the same as the median of each run's ratio. With
// 120 bytes written and 80 changed the result is 1.5; a step that changes nothing is divided by 1.
double BytesRatio(const TimedFigure& t) {
  return t.bytes.Median() / std::max(1.0, t.lowerBound.Median());
}

// The head of bench/README.md: what is measured and how.
void WriteIntro(std::ostream& out) {
  // This prose describes the harness by hand, so the screen size, the references and the COLORTERM
  // runs named here have to follow any change in the code.
  out << "# kaldorex benchmark\n\n"
         "Written by `make bench` (`build/bench/kaldorex_bench --markdown`), which prints its "
         "tables too; never edited by hand. "
         "`build/bench/kaldorex_micro` runs the micro-benchmarks (Google Benchmark) of "
         "`FormatUsing`, `ParseNumber` and the renderer.\n\n"
         "The harness starts each program in an 80x25 pseudo-terminal (TERM=xterm-256color, "
         "C.UTF-8), follows its output with a small terminal emulator and times, side by side "
         "in alternated rounds: the first frame (fork to the main menu fully shown), key to "
         "complete new frame, the bytes written against the UTF-8 bytes of the glyphs, CPU "
         "time and wakeups while waiting, and peak memory (VmHWM), at the first frame and over the "
         "run. The references are "
         "`reference/raw_menu.c` (the menu in one write(2), blocking in read(2)) and "
         "`reference/curses_menu.c` (the same with ncursesw). A traced run "
         "(ptrace) of a session through every screen cuts the output into the frames the "
         "program wrote between two waits, to count partial frames and compare the bytes "
         "with the lower bound: the UTF-8 bytes of every cell that changed, frame by frame. "
         "kaldorex's first frame, paths and session run twice: with COLORTERM unset (the "
         "16-colour palette, which the byte goals judge) and with COLORTERM=truecolor (every "
         "colour as its exact 24-bit value).\n\n"
         "Figures are medians with (min–max) over the rounds.\n\n";
  out << "## Last run\n\n";
}

void WriteProgramTable(std::ostream& out, const Options& options, const Measured& m) {
  out << "| program (80x25 framed menu) | first frame ms | bytes, full screen | bytes per visible "
         "cell | × UTF-8 glyph bytes | key to new frame ms | CPU idle "
      << options.idleSeconds
      << " s | wakeups | peak memory MB |\n|---|---|---|---|---|---|---|---|---|\n";
  // Writes one row for any program. A program without an idle figure gets dashes in the CPU and
  // wakeup columns, so that an unmeasured wait is not mistaken for zero.
  auto row = [&](const std::string& name, const ProgramFigures& f,
                 std::optional<IdleFigure> idleFigure) {
    const double bytes = f.firstFrameBytes.Median();
    out << "| " << name << " | " << Spread(f.firstFrameMs, 2) << " | " << Fixed(bytes, 0) << " | "
        << Fixed(bytes / static_cast<double>(std::max<std::size_t>(f.visibleCells, 1)), 2) << " | "
        << Fixed(FullScreenRatio(f), 2) << "× | " << Spread(KeyLatencies(f), 3) << " | "
        << (idleFigure
                ? Fixed(idleFigure->cpuSeconds, 3) + " (" + Fixed(idleFigure->cpuMs, 3) + " ms)"
                : "—")
        << " | " << (idleFigure ? std::to_string(idleFigure->wakeups) : "—") << " | "
        << Fixed(PeakMb(f), 2) << " |\n";
  };
  row("raw C reference", m.raw, IdleOf(m.idle, "raw"));
  if (!options.curses.empty()) row("ncursesw reference", m.curses, IdleOf(m.idle, "curses"));
  row("kaldorex (as packaged)", m.kaldorex, IdleOf(m.idle, "kaldorex: main menu"));
  // MeasureIdle starts no waiter for the truecolor run or the static build, hence no idle figure
  // in either row.
  row("kaldorex, COLORTERM=truecolor", m.trueColor, std::nullopt);
  if (!options.staticBuild.empty()) {
    row("kaldorex linked statically (static-pie, not packaged)", m.staticBuild, std::nullopt);
  }
}

// What the rows of a program are judged on.
enum class Judged { kNothing, kLatency, kLatencyAndBytes };

// The paths of a program, row by row; judged ones add their goals, named with `suffix`.
void WriteTimedRows(std::ostream& out, const std::string& program, const ProgramFigures& f,
                    const Samples& rawKey, Judged judged, std::vector<Goal>& goals,
                    const std::string& suffix = "") {
  for (const std::string& name : f.timedOrder) {
    const TimedFigure& t = f.timed.at(name);
    // The step's own median minus the median of all raw latencies pooled: 0.450 ms against 0.200
    // ms gives 0.250, within the 0.3 allowed.
    const double over = t.latencyMs.Median() - rawKey.Median();
    const double ratio = BytesRatio(t);
    out << "| " << program << ": " << name << " | " << Spread(t.latencyMs, 3) << " | "
        << (judged != Judged::kNothing ? Fixed(over, 3) : "—") << " | "
        << Fixed(t.bytes.Median(), 0) << " | " << Fixed(t.lowerBound.Median(), 0) << " | "
        << Fixed(ratio, 2) << "× | " << t.late << " |\n";
    if (judged != Judged::kNothing) {
      // Both colour runs have steps of the same names, so the suffix is what tells their goals
      // apart in the table.
      goals.push_back({"key to frame" + suffix + ", " + name,
                       Fixed(over, 3) + " ms over the reference", "≤ 0.3 ms", over <= 0.3});
    }
    if (judged == Judged::kLatencyAndBytes) {
      goals.push_back(
          {"bytes of the screen change, " + name, Fixed(ratio, 2) + "×", "≤ 2×", ratio <= 2.0});
    }
  }
}

void WriteTimedTable(std::ostream& out, const Options& options, const Measured& m,
                     std::vector<Goal>& goals) {
  out << "\n### Key to complete new frame\n\n"
         "| path | ms | over the raw reference ms | bytes written | changed-cell bytes | ratio | "
         "output after the frame looked complete |\n|---|---|---|---|---|---|---|\n";
  // One common yardstick for every row: the raw program's two steps taken together, not matched
  // step by step.
  const Samples rawKey = KeyLatencies(m.raw);
  WriteTimedRows(out, "raw", m.raw, rawKey, Judged::kNothing, goals);
  if (!options.curses.empty()) {
    WriteTimedRows(out, "ncursesw", m.curses, rawKey, Judged::kNothing, goals);
  }
  WriteTimedRows(out, "kaldorex", m.kaldorex, rawKey, Judged::kLatencyAndBytes, goals);
  // The byte goals hold for the 16-colour path; 24-bit colours cost more per change.
  WriteTimedRows(out, "kaldorex, truecolor", m.trueColor, rawKey, Judged::kLatency, goals,
                 " (truecolor)");
}

// Returns whether every wait of kaldorex stays idle.
bool WriteWaiting(std::ostream& out, const Measured& m) {
  out << "\n### Waiting\n\n| wait | CPU s (schedstat ms) | wakeups |\n|---|---|---|\n";
  bool idleMet = true;
  for (const IdleFigure& f : m.idle) {
    out << "| " << f.wait << " | " << Fixed(f.cpuSeconds, 3) << " (" << Fixed(f.cpuMs, 3) << ") | "
        << f.wakeups << " |\n";
    // Only kaldorex's waits are judged; those of the references are printed for comparison. Below
    // 0.0005 s the column rounds to 0.000, so the verdict agrees with the figure shown, while a
    // single wakeup is enough to miss the goal.
    if (f.wait.rfind("kaldorex", 0) == 0)
      idleMet = idleMet && f.cpuSeconds < 0.0005 && f.wakeups == 0;
  }
  // Not part of `idleMet`, since waking from the pause costs a little; AddLaterGoals judges it
  // against limits of its own.
  out << "| kaldorex: the 0.5 s Pause before a formulary topic's last space-bar wait | "
      << Fixed(m.pause.cpuMs / 1000, 3) << " (" << Fixed(m.pause.cpuMs, 3) << ") over "
      << Fixed(m.pause.elapsedMs, 0) << " ms | " << m.pause.wakeups << " |\n";
  return idleMet;
}

void WriteSession(std::ostream& out, const Measured& m) {
  out << "\n### Session through every screen (traced)\n\n"
      << "| colours | frames | bytes written | lower bound (changed-cell UTF-8 bytes) | ratio | "
         "partial frames | writes at exit |\n|---|---|---|---|---|---|---|\n";
  for (const auto& [colors, session] :
       {std::pair{"16 (COLORTERM unset)", &m.session},
        std::pair{"24-bit (COLORTERM=truecolor)", &m.trueColorSession}}) {
    out << "| " << colors << " | " << session->frames << " | " << session->bytes << " | "
        << session->lowerBound << " | " << Fixed(SessionRatio(*session), 2) << "× | "
        << session->partialFrames << " | " << session->exitWrites << " |\n";
  }
  for (const SessionFigures* session : {&m.session, &m.trueColorSession}) {
    // If the replay stopped early, the row above covers only the part of the session before the
    // mismatch, so the reader has to be told.
    if (!session->streamMatches)
      out << "\n(warning: the traced writes did not match the bytes read)\n";
    if (session->unknownSequences) {
      out << "\n(warning: " << session->unknownSequences
          << " sequences the emulator did not know)\n";
    }
  }
}

// Start-up against the raw reference, and the highest resident memory.
constexpr double kFirstFrameLimit = 1.3;
// The goals repeat this limit and the one above as text, "≤ 2.1 MB" and "≤ 1.3×", so a new value
// must be entered there as well.
constexpr double kPeakLimitMb = 2.1;

// The goals of the first frame, ahead of the paths' goals.
std::vector<Goal> FirstFrameGoals(const Options& options, const Measured& m) {
  const double rawFirst = m.raw.firstFrameMs.Median();
  const double kFirst = m.kaldorex.firstFrameMs.Median();
  // Reads 0 without a curses reference. The goal against ncursesw then counts as met, because the
  // test looks at the empty path first.
  const double cursesFirst = m.curses.firstFrameMs.Median();
  const double fullRatio = FullScreenRatio(m.kaldorex);
  // With the raw reference at 2.00 ms and kaldorex at 2.50 ms the first goal shows 1.25× and is
  // met, as 2.50 is below 1.3 × 2.00 = 2.60.
  return {{"first frame vs raw reference", Fixed(kFirst / rawFirst, 2) + "×", "≤ 1.3×",
           kFirst <= kFirstFrameLimit * rawFirst},
          {"first frame vs ncursesw", Fixed(kFirst, 2) + " vs " + Fixed(cursesFirst, 2) + " ms",
           "below", options.curses.empty() || kFirst < cursesFirst},
          {"bytes of a full screen", Fixed(fullRatio, 2) + "× the glyph bytes", "≤ 1.9×",
           fullRatio <= 1.9}};
}

void AddLaterGoals(const Options& options, const Measured& m, bool idleMet,
                   std::vector<Goal>& goals) {
  // Only the 16-colour session is judged on its bytes; the truecolor one is judged on partial
  // frames alone.
  const double sessionRatio = SessionRatio(m.session);
  goals.push_back({"bytes of the whole session", Fixed(sessionRatio, 2) + "× the lower bound",
                   "≤ 2×", sessionRatio <= 2.0});
  goals.push_back({"partial frames in the session", std::to_string(m.session.partialFrames), "0",
                   m.session.partialFrames == 0});
  goals.push_back({"partial frames in the session (truecolor)",
                   std::to_string(m.trueColorSession.partialFrames), "0",
                   m.trueColorSession.partialFrames == 0});
  goals.push_back({"idle at every wait", idleMet ? "0.000 s, 0 wakeups" : "see Waiting",
                   "0.000 s, 0 wakeups", idleMet});
  goals.push_back(
      {"a Pause sleeps",
       Fixed(m.pause.cpuMs, 3) + " ms CPU, " + std::to_string(m.pause.wakeups) + " wakeups",
       "< 1 ms CPU, a few wakeups", m.pause.cpuMs < 1.0 && m.pause.wakeups <= 4});
  // The highest peak among the first-frame runs, which send no key, so it tells growth at the
  // start from growth during the computations.
  const double startMb = static_cast<double>(m.kaldorex.firstFramePeakKb) / 1024.0;
  goals.push_back({"peak memory at the first frame (the memory file read)",
                   Fixed(startMb, 2) + " MB", "≤ 2.1 MB", startMb <= kPeakLimitMb});
  const double peakMb = PeakMb(m.kaldorex);
  goals.push_back({"peak memory", Fixed(peakMb, 2) + " MB", "≤ 2.1 MB", peakMb <= kPeakLimitMb});
  // The goals that follow all need the static build, so anything meant for every run belongs above
  // this line.
  if (options.staticBuild.empty()) return;
  const double rawFirst = m.raw.firstFrameMs.Median();
  const double cursesFirst = m.curses.firstFrameMs.Median();
  const double sFirst = m.staticBuild.firstFrameMs.Median();
  // Covers the measured paths only, as the static build plays no session; the goal's name says so.
  const double sPeak = PeakMb(m.staticBuild);
  goals.push_back({"static-pie build: first frame vs raw reference",
                   Fixed(sFirst / rawFirst, 2) + "×", "≤ 1.3×",
                   sFirst <= kFirstFrameLimit * rawFirst});
  goals.push_back({"static-pie build: first frame vs ncursesw",
                   Fixed(sFirst, 2) + " vs " + Fixed(cursesFirst, 2) + " ms", "below",
                   options.curses.empty() || sFirst < cursesFirst});
  const double sKeyOver = KeyLatencies(m.staticBuild).Median() - KeyLatencies(m.raw).Median();
  goals.push_back({"static-pie build: key to frame, all paths",
                   Fixed(sKeyOver, 3) + " ms over the reference", "≤ 0.3 ms", sKeyOver <= 0.3});
  goals.push_back({"static-pie build: peak memory (paths measured)", Fixed(sPeak, 2) + " MB",
                   "≤ 2.1 MB", sPeak <= kPeakLimitMb});
}

void WriteGoals(std::ostream& out, const std::vector<Goal>& goals) {
  out << "\n### Goals\n\n| goal | measured | limit | |\n|---|---|---|---|\n";
  for (const Goal& g : goals) {
    out << "| " << g.what << " | " << g.measured << " | " << g.limit << " | " << Verdict(g.met)
        << " |\n";
  }
}

// Why a goal is missed, with the figures of this run.
void WriteNotes(std::ostream& out, const Options& options, const Measured& m) {
  std::vector<std::string> notes;
  const double rawFirst = m.raw.firstFrameMs.Median();
  const double kFirst = m.kaldorex.firstFrameMs.Median();
  const double peakMb = PeakMb(m.kaldorex);
  // This note explains a miss by comparing with the static build, so it needs both: that build
  // present, and either the first frame or the peak memory over its limit.
  if (!options.staticBuild.empty() &&
      (kFirst > kFirstFrameLimit * rawFirst || peakMb > kPeakLimitMb)) {
    notes.push_back(
        "The packaged program links the C++ runtime in but keeps libc and libm shared (its "
        "package depends on libc6, and the valgrind run needs the shared libc); libm is loaded "
        "at the first computation, not at start, and the memory file is read once the first "
        "frame shows. The shared libraries cost " +
        Fixed(kFirst - m.staticBuild.firstFrameMs.Median(), 2) +
        " ms at start over the static-pie build, and the pages of them it maps make " +
        Fixed(static_cast<double>(m.pathsPeakKb) / 1024.0 - PeakMb(m.staticBuild), 2) +
        " MB of its peak on the same paths: the kernel maps a shared library's pages around each "
        "one touched (libc's own loading already maps about 1.1 MB, as the raw reference "
        "shows), and libm's are touched at its load (its symbol tables and function selectors) "
        "and by the first pow and log. The same code linked statically (static-pie, the row "
        "above) maps only what it uses.");
  }
  for (const std::string& name : m.kaldorex.timedOrder) {
    // Looks at the 16-colour figures alone, the only ones with a byte goal, and uses the same
    // limit of 2 as that goal.
    const double ratio = BytesRatio(m.kaldorex.timed.at(name));
    if (ratio > 2.0) {
      notes.push_back(name + ": " + Fixed(ratio, 2) +
                      "× the changed cells. The lower bound counts only the cells that change, "
                      "and a table of short figures changes few of them per line: each figure "
                      "costs an absolute cursor move (6 to 8 bytes, the only move the output "
                      "contract admits) and the blanks between words of a label are written "
                      "again where that is shorter than a move.");
    }
  }
  // Without notes the heading is left out too.
  if (notes.empty()) return;
  out << "\n### Notes\n\n";
  for (const std::string& note : notes) out << "- " << note << "\n";
}

std::string Report(const Options& options, const Measured& m) {
  std::ostringstream out;
  if (options.markdown) WriteIntro(out);
  // The two spaces before each line break are Markdown for a line break inside a paragraph.
  out << "Date: " << Today() << "  \nMachine: " << Machine() << "  \nRounds: " << options.rounds
      << "\n\n";
  WriteProgramTable(out, options, m);
  // The goals are gathered while the tables are written, and their table comes near the end.
  // WriteTimedTable appends the goals of the paths, and AddLaterGoals needs the verdict of
  // WriteWaiting, so these calls cannot be reordered freely.
  std::vector<Goal> goals = FirstFrameGoals(options, m);
  WriteTimedTable(out, options, m, goals);
  const bool idleMet = WriteWaiting(out, m);
  WriteSession(out, m);
  AddLaterGoals(options, m, idleMet, goals);
  WriteGoals(out, goals);
  WriteNotes(out, options, m);
  return out.str();
}

int Main(int argc, char** argv) {
  const Options options = ReadOptions(argc, argv);
  // A quick check: one traced session with COLORTERM unset, summed up in a single line, without
  // rounds or report.
  if (options.sessionOnly) {
    SessionFigures session = RunSession(options);
    std::printf("frames %d, bytes %zu, lower bound %zu, partial %d, exit writes %d%s\n",
                session.frames, session.bytes, session.lowerBound, session.partialFrames,
                session.exitWrites, session.streamMatches ? "" : " (stream mismatch)");
    return 0;
  }
  const Measured measured = MeasureAll(options);
  // Progress messages go to stderr, so stdout holds nothing but the report and can be redirected
  // into a file. A missed goal shows in the table and does not change the exit status.
  std::fputs(Report(options, measured).c_str(), stdout);
  return 0;
}

}  // namespace
}  // namespace kaldorex::bench

int main(int argc, char** argv) {
  return kaldorex::bench::Main(argc, argv);
}
