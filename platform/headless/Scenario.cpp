// Scenario: the tokenizer and the parser of each command.
//
//   1. words of a line
//   2. helpers: numbers, yes/no, argument counts
//   3. commands, one parser each, in the order of the command table
//   4. the file: option lines first, then commands
#include "platform/headless/Scenario.h"

#include <charconv>
#include <cmath>

#include "platform/headless/JsonPath.h"

namespace tidy::headless {

// --- 1. words ---------------------------------------------------------------------

bool tokenizeLine(std::string_view line, std::vector<std::string>& words, std::vector<size_t>& offsets,
                  size_t& end, std::string& reason) {
    // words and offsets grow in step, so offsets[k] is where words[k] starts: `tap 10 20` gives
    // offsets 0, 4 and 7. After an unterminated quote, offsets holds one entry more than words, so
    // the two may be used together only when the result is true.
    words.clear();
    offsets.clear();
    end = line.size();
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // '\r' counts as a blank, so a line that ends in CRLF gives the same words as one that
        // ends in LF.
        if (c == ' ' || c == '\t' || c == '\r') { ++i; continue; }
        // Tested only where a word begins, so `shot a#1` keeps its whole name. In `wait 1 #x` end
        // becomes 7 here, and the trim after the loop brings it to 6.
        if (c == '#') { end = i; break; }
        // Taken before the opening quote is skipped, so text cut from this offset still has its
        // quote.
        offsets.push_back(i);
        std::string word;
        // A quote is special only as the first character of a word: a"b stays one word with the
        // quote in it.
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') { closed = true; break; }
                // A backslash before any other character is kept as it is, so "a\b" yields a,
                // backslash, b.
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                    continue;
                }
                word += d;
            }
            if (!closed) {
                reason = "unterminated quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        // A pair of quotes with nothing between them still adds an empty word, which counts as an
        // argument. The closing quote ends the word even with no blank after it, so "a"b gives two
        // words.
        words.push_back(std::move(word));
    }
    while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\r')) --end;
    return true;
}

namespace {

// --- 2. helpers -------------------------------------------------------------------

struct Line {
    int number;
    // A view into the text given to parseScenario, so a Line must not outlive that text.
    std::string_view text;            // without the comment
    std::vector<std::string> words;
    std::vector<size_t> offsets;

    // Returns the raw text from the given word to the end, with quotes, escapes and inner blanks
    // as written. The word must exist, as the index is not checked here.
    std::string rest(size_t word) const {
        std::string_view r = text.substr(offsets[word]);
        while (!r.empty() && (r.back() == ' ' || r.back() == '\t')) r.remove_suffix(1);
        return std::string(r);
    }
};

// Always returns false, so a parser can report the error and give up in one return statement.
bool fail(ParseError& e, const Line& l, std::string reason) {
    e.line = l.number;
    e.reason = std::move(reason);
    return false;
}

// The whole word must be a finite number: "1.5x" fails because parsing stops before the end, and
// "inf" and "nan" are turned away by isfinite. std::from_chars accepts no leading plus, so it is
// stepped over first.
bool toNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    auto res = std::from_chars(first, s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size() && std::isfinite(out);
}

// "2.5" fails because parsing stops at the dot, and a value too large for int fails through the
// error code. A minus sign is accepted, so callers test the range themselves.
bool toCount(const std::string& s, int& out) {
    if (s.empty()) return false;
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// Words [first, first + n) as numbers into cmd.numbers.
bool numbers(const Line& l, size_t first, size_t n, Command& cmd, ParseError& e) {
    // Values are appended, so the order of calls in a parser fixes the layout of cmd.numbers that
    // the runner reads by index. The caller checks the word count first, as l.words is indexed
    // directly.
    for (size_t i = first; i < first + n; ++i) {
        double d = 0;
        if (!toNumber(l.words[i], d)) return fail(e, l, "'" + l.words[i] + "' is not a number");
        cmd.numbers.push_back(d);
    }
    return true;
}

bool wordCount(const Line& l, size_t n, const char* usage, ParseError& e) {
    if (l.words.size() != n) return fail(e, l, std::string("expected: ") + usage);
    return true;
}

bool yesNo(const Line& l, const std::string& w, bool& out, ParseError& e) {
    if (w != "yes" && w != "no") return fail(e, l, "expected yes or no, got '" + w + "'");
    out = w == "yes";
    return true;
}

// Looks at the number just appended through back(). The upper limit is 24 * 3600 = 86400 seconds,
// and exactly that much still passes.
bool seconds(const Line& l, Command& cmd, size_t index, ParseError& e) {
    if (!numbers(l, index, 1, cmd, e)) return false;
    if (cmd.numbers.back() < 0) return fail(e, l, "a duration cannot be negative");
    if (cmd.numbers.back() > 24 * 3600) return fail(e, l, "a duration of more than a day");
    return true;
}

// --- 3. commands ------------------------------------------------------------------

constexpr const char* kAdMobEvents[] = {"received", "failed", "willPresent", "reward",
                                        "willDismiss", "didDismiss", "willLeave"};
constexpr const char* kUnityEvents[] = {"start", "finish", "click", "error"};
constexpr const char* kUnityStates[] = {"completed", "skipped", "error"};

// N is deduced from the table, so an entry can be added to a table without updating a count.
template <size_t N>
bool oneOf(const std::string& w, const char* const (&set)[N]) {
    for (const char* s : set)
        if (w == s) return true;
    return false;
}

// The count is checked first, and && stops there on failure, so numbers() never reads past the
// last word.
bool parsePoint(const Line& l, Command& cmd, const char* usage, ParseError& e) {
    return wordCount(l, 3, usage, e) && numbers(l, 1, 2, cmd, e);
}

// Leaves the coordinates in numbers 0 to 3 and the duration in 4: `drag 0 0 100 0 2` gives 0, 0,
// 100, 0, 2 and 20 moves.
bool parseDrag(const Line& l, Command& cmd, ParseError& e) {
    const char* usage = "drag X1 Y1 X2 Y2 S [N]";
    if (l.words.size() != 6 && l.words.size() != 7) return fail(e, l, std::string("expected: ") + usage);
    if (!numbers(l, 1, 4, cmd, e) || !seconds(l, cmd, 5, e)) return false;
    cmd.count = 20;
    // toCount runs first, so the range tests see the value given for N. From 1 up, the count is
    // also fit to divide by when the runner spaces the moves.
    if (l.words.size() == 7 && (!toCount(l.words[6], cmd.count) || cmd.count < 1 || cmd.count > 100000))
        return fail(e, l, "N must be a whole number of moves from 1, got '" + l.words[6] + "'");
    return true;
}

// The command word, S and whole pairs always make an even count, and the minimum of 4 means at
// least one point. The runner relies on that when it reads the first and last point.
bool parsePath(const Line& l, Command& cmd, ParseError& e) {
    if (l.words.size() < 4 || l.words.size() % 2 != 0)
        return fail(e, l, "expected: path S X1 Y1 X2 Y2 ... (whole pairs of coordinates)");
    // The duration goes in first, so the coordinates start at index 1 of cmd.numbers.
    return seconds(l, cmd, 1, e) && numbers(l, 2, l.words.size() - 2, cmd, e);
}

bool parseTouch(const Line& l, Command& cmd, ParseError& e) {
    if (!wordCount(l, 5, "touch K down|move|up X Y", e)) return false;
    // The id is stored in cmd.count, not in cmd.numbers, so X and Y sit at 0 and 1 as they do for
    // the single-finger commands.
    if (!toCount(l.words[1], cmd.count) || cmd.count < 0 || cmd.count > 63)
        return fail(e, l, "touch id K must be a whole number from 0 to 63, got '" + l.words[1] + "'");
    const std::string& p = l.words[2];
    if (p == "down") cmd.phase = TouchPhase::Down;
    else if (p == "move") cmd.phase = TouchPhase::Move;
    else if (p == "up") cmd.phase = TouchPhase::Up;
    else return fail(e, l, "expected down, move or up, got '" + p + "'");
    return numbers(l, 3, 2, cmd, e);
}

// Sets cmd.kind itself, since the one word `ad` leads to three kinds, depending on the network and
// on `ready`.
bool parseAd(const Line& l, Command& cmd, ParseError& e) {
    if (l.words.size() < 2) return fail(e, l, "expected: ad admob EVENT PLACEMENT or ad unity ...");
    const std::string& network = l.words[1];
    if (network == "admob") {
        if (!wordCount(l, 4, "ad admob EVENT PLACEMENT", e)) return false;
        if (!oneOf(l.words[2], kAdMobEvents))
            return fail(e, l, "unknown AdMob event '" + l.words[2] +
                                  "' (received, failed, willPresent, reward, willDismiss, didDismiss, willLeave)");
        cmd.kind = CommandKind::AdMob;
        cmd.name = l.words[2];
        cmd.placement = l.words[3];
        return true;
    }
    if (network != "unity") return fail(e, l, "unknown ad network '" + network + "' (admob or unity)");
    // Handled ahead of the event table because `ready` is not in kUnityEvents: it takes yes or no
    // and becomes a kind of its own.
    if (l.words.size() >= 3 && l.words[2] == "ready") {
        if (!wordCount(l, 5, "ad unity ready PLACEMENT yes|no", e)) return false;
        cmd.kind = CommandKind::UnityReady;
        cmd.placement = l.words[3];
        return yesNo(l, l.words[4], cmd.flag, e);
    }
    if (l.words.size() < 4 || l.words.size() > 5) return fail(e, l, "expected: ad unity EVENT PLACEMENT [STATE]");
    if (!oneOf(l.words[2], kUnityEvents))
        return fail(e, l, "unknown Unity Ads event '" + l.words[2] + "' (ready, start, finish, click, error)");
    cmd.kind = CommandKind::Unity;
    cmd.name = l.words[2];
    cmd.placement = l.words[3];
    // The earlier check lets 4 or 5 words through, and the event decides which is right: finish
    // must have the fifth, the others must not.
    if (cmd.name == "finish") {
        if (l.words.size() != 5 || !oneOf(l.words[4], kUnityStates))
            return fail(e, l, "finish needs a STATE: completed, skipped or error");
        cmd.state = l.words[4];
    } else if (l.words.size() == 5) {
        return fail(e, l, "only finish takes a STATE");
    }
    return true;
}

// Path, operator and value are all checked here. The runner then only has to walk the path and
// compare.
bool parseExpect(const Line& l, Command& cmd, ParseError& e) {
    if (l.words.size() < 4) return fail(e, l, "expected: expect PATH OP VALUE");
    std::string reason;
    cmd.name = l.words[1];
    if (!splitPath(cmd.name, cmd.path, reason)) return fail(e, l, reason);
    if (!parseExpectOp(l.words[2], cmd.op))
        return fail(e, l, "unknown operator '" + l.words[2] + "' (==, !=, <, <=, >, >=, ~=, has, lacks)");
    // The value is the raw rest of the line, so it may hold blanks and reaches parseExpectValue
    // with its quotes: for `expect a == "x y"` that is "x y", quotes included. The operator is
    // parsed first because it is passed along too.
    if (!parseExpectValue(l.rest(3), cmd.op, cmd.value, reason)) return fail(e, l, reason);
    return true;
}

// Needs at least one word; parseScenario skips lines without any. Line number and source are
// filled in before the dispatch, as the runner quotes them in its messages.
bool parseCommand(const Line& l, Command& cmd, ParseError& e) {
    const std::string& w = l.words[0];
    cmd.line = l.number;
    cmd.source = std::string(l.text);
    if (w == "wait") {
        cmd.kind = CommandKind::Wait;
        return wordCount(l, 2, "wait S", e) && seconds(l, cmd, 1, e);
    }
    if (w == "down") { cmd.kind = CommandKind::Down; return parsePoint(l, cmd, "down X Y", e); }
    if (w == "move") { cmd.kind = CommandKind::Move; return parsePoint(l, cmd, "move X Y", e); }
    if (w == "up") { cmd.kind = CommandKind::Up; return parsePoint(l, cmd, "up X Y", e); }
    if (w == "tap") { cmd.kind = CommandKind::Tap; return parsePoint(l, cmd, "tap X Y", e); }
    if (w == "drag") { cmd.kind = CommandKind::Drag; return parseDrag(l, cmd, e); }
    if (w == "path") { cmd.kind = CommandKind::Path; return parsePath(l, cmd, e); }
    if (w == "touch") { cmd.kind = CommandKind::Touch; return parseTouch(l, cmd, e); }
    if (w == "key") {
        cmd.kind = CommandKind::KeyBack;
        if (!wordCount(l, 2, "key back", e)) return false;
        if (l.words[1] != "back") return fail(e, l, "unknown key '" + l.words[1] + "' (only back)");
        return true;
    }
    if (w == "background") { cmd.kind = CommandKind::Background; return wordCount(l, 1, "background", e); }
    if (w == "foreground") { cmd.kind = CommandKind::Foreground; return wordCount(l, 1, "foreground", e); }
    if (w == "online") {
        cmd.kind = CommandKind::Online;
        return wordCount(l, 2, "online yes|no", e) && yesNo(l, l.words[1], cmd.flag, e);
    }
    if (w == "host" || w == "host-missing") {
        cmd.kind = w == "host" ? CommandKind::Host : CommandKind::HostMissing;
        if (!wordCount(l, 2, w == "host" ? "host NAME" : "host-missing NAME", e)) return false;
        cmd.name = l.words[1];
        return true;
    }
    if (w == "ad") return parseAd(l, cmd, e);
    if (w == "set") {
        cmd.kind = CommandKind::Set;
        if (l.words.size() < 3) return fail(e, l, "expected: set NAME VALUE");
        cmd.name = l.words[1];
        // A single word is stored with its quotes removed, while several are stored as written:
        // `set N "a b"` stores a b, but `set N "a" b` keeps the quotes around a.
        cmd.state = l.words.size() == 3 ? l.words[2] : l.rest(2);
        return true;
    }
    if (w == "scene") {
        cmd.kind = CommandKind::Scene;
        if (!wordCount(l, 2, "scene NAME", e)) return false;
        cmd.name = l.words[1];
        return true;
    }
    if (w == "dump" || w == "shot") {
        cmd.kind = w == "dump" ? CommandKind::Dump : CommandKind::Shot;
        if (!wordCount(l, 2, w == "dump" ? "dump FILE (quote a name with spaces)" : "shot FILE (quote a name with spaces)", e))
            return false;
        cmd.name = l.words[1];
        // The word count alone does not catch this, since "" is a word too.
        if (cmd.name.empty()) return fail(e, l, "empty file name");
        return true;
    }
    if (w == "expect") { cmd.kind = CommandKind::Expect; return parseExpect(l, cmd, e); }
    // Reached only once a command has been read, because parseScenario takes earlier option lines
    // itself.
    if (w == "option") return fail(e, l, "option lines must come before the first command");
    return fail(e, l, "unknown command '" + w + "'");
}

}  // namespace

// --- 4. the file ------------------------------------------------------------------

bool parseScenario(std::string_view text, Scenario& out, ParseError& error) {
    // Drops what an earlier parse left in out. After a failure, out still holds the lines read
    // before the bad one, so it is complete only when the result is true.
    out = Scenario{};
    int number = 0;
    size_t pos = 0;
    // <= lets an empty text through for one pass. The loop ends at the two breaks, taken when the
    // line just read had no newline after it.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view raw = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++number;
        if (raw.find('\0') != std::string_view::npos) {
            error = {number, "a NUL byte (not a text file?)"};
            return false;
        }
        Line l{number, {}, {}, {}};
        std::string reason;
        size_t end = 0;
        if (!tokenizeLine(raw, l.words, l.offsets, end, reason)) {
            error = {number, reason};
            return false;
        }
        // Blank and comment-only lines still advance the line number, so messages match the file
        // as an editor shows it.
        if (l.words.empty()) {
            if (nl == text.size()) break;
            continue;
        }
        // Can only be set after tokenizing, which finds where the comment starts.
        l.text = raw.substr(0, end);
        // Once there is a command, an option line falls through to parseCommand, which refuses it.
        if (l.words[0] == "option" && out.commands.empty()) {
            if (l.words.size() < 2 || l.words.size() > 3) {
                error = {number, "expected: option --NAME [VALUE]"};
                return false;
            }
            OptionLine o{number, l.words[1], l.words.size() == 3 ? l.words[2] : ""};
            const size_t eq = o.name.find('=');
            // Splits at the first equals sign: `option --x=1=2` gives the name --x and the value
            // 1=2. With a separate value word the name is left whole.
            if (l.words.size() == 2 && eq != std::string::npos) {
                o.value = o.name.substr(eq + 1);
                // Must follow the copy of the value, as the cut removes it from the name.
                o.name.resize(eq);
            }
            out.options.push_back(std::move(o));
        } else {
            Command cmd;
            if (!parseCommand(l, cmd, error)) return false;
            out.commands.push_back(std::move(cmd));
        }
        if (nl == text.size()) break;
    }
    return true;
}

std::string_view wholeRecordedLines(std::string_view text, std::string& dropped) {
    dropped.clear();
    // A text without the mark, or one that already ends in a newline, comes back unchanged with
    // dropped empty.
    if (text.substr(0, kRecordingMark.size()) != kRecordingMark || text.empty() || text.back() == '\n') return text;
    const size_t end = text.rfind('\n');
    // Keeps everything up to and including the last newline: a recording that ends in "\nwait 1"
    // loses "wait 1". With no newline at all, keep is 0 and the whole text goes to dropped. The
    // result is a view, so the caller's text must stay alive.
    const size_t keep = end == std::string_view::npos ? 0 : end + 1;
    dropped = std::string(text.substr(keep));
    return text.substr(0, keep);
}

}  // namespace tidy::headless
