#!/usr/bin/env python3
"""Every message the verifiers can print is documented, and nothing else is.

The messages are read from the sources of core/, ketrane/ and dovalin/, never from a list kept
by hand, so the check cannot fall out of date:

  * a string literal passed to `fail`, directly or as the template of `message(...)`;
  * a message built from a literal prefix in a local string and passed to `fail` (the page must
    then hold an entry starting with that prefix followed by "{}");
  * a `std::string_view` parameter passed to `fail`, resolved through the literal arguments of
    every call of that function;
  * each program's texts, ketrane/program_texts.hpp and dovalin/program_texts.hpp (usage,
    argument count, overflow wordings), which it passes to the core,
    each in its own program's page;
  * the labels of the checked operations `add`, `sub`, `mul` and of the reads `u` and `z`,
    which fill the "overflow in {}" / "overflow {}" and "bad {}" messages;
  * the PASS templates, which must appear somewhere in the page.

A `fail` call whose argument matches none of these forms makes the check fail: extend this
script rather than let a message go unseen.

Every entry of a page's DIAGNOSTICS section (a `.TP` line followed by `.B text`) must be one of
that program's messages or labels, and every one of them must be an entry. core/ belongs to
both programs, ketrane/ and dovalin/ to one each. Finally, every keyword the readers expect
(the arguments of `e`) must appear in docs/formats.md in backticks.

Usage: check_documented_messages.py SOURCE_DIR
"""
import pathlib
import re
import sys

PROGRAMS = ("ketrane", "dovalin")


# ---------------------------------------------------------------------------------------------
# C++ source scanning


def strip_comments(text):
    """The text with every comment replaced by spaces (line breaks kept), literals untouched."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2) + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def call_arguments(text, open_paren):
    """The top-level arguments of the call whose "(" is at `open_paren`, as stripped texts."""
    args, depth, start, i = [], 0, open_paren + 1, open_paren
    while True:
        c = text[i]
        if c in "\"'":
            j = i + 1
            while text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append(text[start:i].strip())
                return [a for a in args if a]
        elif c == "," and depth == 1:
            args.append(text[start:i].strip())
            start = i + 1
        i += 1


LITERAL = re.compile(r'^(?:"(?:[^"\\]|\\.)*"\s*)+$')


def literal_value(arg):
    """The value of `arg` if it is one string literal (or adjacent ones), else None."""
    if not LITERAL.match(arg):
        return None
    parts = re.findall(r'"((?:[^"\\]|\\.)*)"', arg)
    return "".join(p.encode().decode("unicode_escape") for p in parts)


class Source:
    def __init__(self, path, root):
        self.path = path
        self.name = str(path.relative_to(root))
        self.text = strip_comments(path.read_text(encoding="utf-8"))
        top = self.name.split("/")[0]
        self.programs = PROGRAMS if top == "core" else (top,)

    def line_of(self, offset):
        return self.text.count("\n", 0, offset) + 1

    def calls(self, pattern):
        """(offset, arguments) for every call matching `pattern` (ending just before "(")."""
        for m in re.finditer(pattern + r"\s*\(", self.text):
            before = re.search(r"([\w>&*]+)\s+$", self.text[max(0, m.start() - 80):m.start()])
            if before and before.group(1) not in ("return", "else", "do", "throw"):
                continue  # a type before the name: a declaration or definition, not a call
            yield m.start(), call_arguments(self.text, m.end() - 1)


class Catalogue:
    """Messages, labels, PASS templates and keywords of each program."""

    def __init__(self, root):
        self.root = root
        self.sources = [Source(p, root) for d in ("core", "ketrane", "dovalin")
                        for p in sorted((root / d).glob("*.[ch]pp"))]
        self.messages = {p: set() for p in PROGRAMS}
        self.prefixes = {p: set() for p in PROGRAMS}  # messages built as prefix + description
        self.labels = {p: set() for p in PROGRAMS}
        self.passes = {p: set() for p in PROGRAMS}
        self.keywords = set()
        self.errors = []
        self.read_program_texts()
        for source in self.sources:
            self.read_failures(source)
            self.read_labels(source)

    def add(self, table, programs, value):
        for p in programs:
            table[p].add(value)

    def read_program_texts(self):
        for program in PROGRAMS:
            name = f"{program}/program_texts.hpp"
            text = strip_comments((self.root / name).read_text(encoding="utf-8"))
            m = re.search(r"ProgramTexts\s+texts\s*\{(.*?)\}\s*;", text, re.S)
            if not m:
                self.errors.append(f"{name}: no texts")
                continue
            for value in re.findall(r'"((?:[^"\\]|\\.)*)"', m.group(1)):
                self.messages[program].add(value)

    def parameter_values(self, source, offset, name):
        """Literal arguments passed for the string_view parameter `name` of the enclosing function."""
        signature = None
        for m in re.finditer(r"\b(\w+)\s*\(([^()]*)\)\s*\{", source.text[:offset]):
            params = [p.strip() for p in m.group(2).split(",")]
            for index, param in enumerate(params):
                if re.fullmatch(r"(?:const\s+)?std::string_view\s+" + name, param):
                    signature = (m.group(1), index)
        if signature is None:
            return None
        function, index = signature
        values = []
        for other in self.sources:
            if not set(other.programs) & set(source.programs):
                continue
            for at, args in other.calls(r"\b" + function):
                if len(args) <= index:
                    continue  # the signature itself
                value = literal_value(args[index])
                if value is None:
                    self.errors.append(f"{other.name}:{other.line_of(at)}: {function}() argument "
                                       f"{index + 1} is not a literal: {args[index]}")
                else:
                    values.append(value)
        return values

    def resolve(self, source, offset, arg):
        """(kind, values) for a message argument; kind is message, prefix, program_text or None."""
        value = literal_value(arg)
        if value is not None:
            return "message", [value]
        m = re.match(r"(?:core::)?message\s*\(", arg)
        if m:
            first = call_arguments(arg, m.end() - 1)[0]
            value = literal_value(first)
            if value is not None:
                return "message", [value]
            arg = first
        if re.fullmatch(r"texts\.\w+", arg):
            return "program_text", []
        if re.fullmatch(r"\w+", arg):
            built = re.search(r"std::string\s+" + arg + r'\s*=\s*("(?:[^"\\]|\\.)*")\s*;', source.text)
            if built:
                return "prefix", [literal_value(built.group(1))]
            values = self.parameter_values(source, offset, arg)
            if values:
                return "message", values
        return None, []

    def read_failures(self, source):
        for at, args in source.calls(r"(?<![\w.])(?:core::)?fail"):
            kind, values = self.resolve(source, at, args[0] if args else "")
            if kind is None:
                self.errors.append(f"{source.name}:{source.line_of(at)}: cannot tell which message "
                                   f"fail({args[0] if args else ''}) prints")
            elif kind == "message":
                for value in values:
                    self.add(self.messages, source.programs, value)
            elif kind == "prefix":
                self.add(self.prefixes, source.programs, values[0])
        for at, args in source.calls(r"(?<![\w.])(?:core::)?message"):
            value = literal_value(args[0])
            if value is not None and value.startswith("PASS: "):
                self.add(self.passes, source.programs, value.rstrip("\n"))

    def read_labels(self, source):
        for pattern, position, is_keyword in ((r"\bcore::(?:add|sub|mul)", 2, False),
                                              (r"\.\s*[uz]", 0, False), (r"\.\s*e", 0, True)):
            for at, args in source.calls(pattern):
                if len(args) <= position:
                    continue
                arg = args[position]
                values = [literal_value(arg)] if literal_value(arg) is not None else (
                    self.parameter_values(source, at, arg) if re.fullmatch(r"\w+", arg) else None)
                if not values:
                    self.errors.append(f"{source.name}:{source.line_of(at)}: cannot resolve label {arg}")
                    continue
                for value in values:
                    if is_keyword:
                        self.keywords.add(value)
                    else:
                        self.add(self.labels, source.programs, value)


# ---------------------------------------------------------------------------------------------
# Manual pages


ESCAPES = [(r"\(aq", "'"), (r"\(dq", '"'), (r"\(lq", '"'), (r"\(rq", '"'), (r"\-", "-"),
           (r"\e", "\\"), (r"\&", ""), (r"\ ", " "), (r"\~", " "), (r"\fB", ""), (r"\fI", ""),
           (r"\fR", ""), (r"\fP", ""), (r"\fC", "")]


def plain(roff):
    for escape, text in ESCAPES:
        roff = roff.replace(escape, text)
    return roff


def macro_text(line):
    """The text of `.B words` / `.B "quoted words"`."""
    rest = line.split(None, 1)[1] if " " in line else ""
    if rest.startswith('"') and rest.endswith('"'):
        rest = rest[1:-1]
    return plain(rest)


def page_entries(page_text):
    """The entries (`.TP` then `.B text`) of the DIAGNOSTICS section."""
    lines = page_text.splitlines()
    entries, inside = [], False
    for index, line in enumerate(lines):
        if line.startswith(".SH"):
            inside = macro_text(line) == "DIAGNOSTICS"
        elif inside and line.startswith(".TP") and index + 1 < len(lines):
            following = lines[index + 1]
            if following.startswith(".B "):
                entries.append(macro_text(following))
    return entries


def check_page(catalogue, program, page_path, problems):
    page_text = page_path.read_text(encoding="utf-8")
    entries = page_entries(page_text)
    if not entries:
        problems.append(f"{page_path.name}: no DIAGNOSTICS entries (.TP then .B text)")
        return
    known = catalogue.messages[program] | catalogue.labels[program]
    for message in sorted(catalogue.messages[program]):
        if message not in entries:
            problems.append(f"{page_path.name}: message not in DIAGNOSTICS: {message!r}")
    for prefix in sorted(catalogue.prefixes[program]):
        if not any(e.startswith(prefix + "{}") for e in entries):
            problems.append(f"{page_path.name}: no DIAGNOSTICS entry {prefix + '{}'!r}...")
    for label in sorted(catalogue.labels[program]):
        if label not in entries:
            problems.append(f"{page_path.name}: label not in DIAGNOSTICS: {label!r}")
    for entry in entries:
        if entry not in known and not any(entry.startswith(p + "{}") for p in catalogue.prefixes[program]):
            problems.append(f"{page_path.name}: DIAGNOSTICS entry the program never prints: {entry!r}")
    plain_page = plain(page_text)
    for template in sorted(catalogue.passes[program]):
        # A {} may stand for the value itself or be shown as it is.
        pattern = r"(?:\{\}|[^\s,/]+)".join(re.escape(part) for part in template.split("{}"))
        if not re.search(pattern, plain_page):
            problems.append(f"{page_path.name}: PASS line not shown: {template!r}")


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    catalogue = Catalogue(root)
    problems = list(catalogue.errors)
    if "--list" in sys.argv:
        for program in PROGRAMS:
            for table in ("messages", "prefixes", "labels", "passes"):
                print(program, table, sorted(getattr(catalogue, table)[program]))
        print("keywords", sorted(catalogue.keywords))
    for program in PROGRAMS:
        check_page(catalogue, program, root / "docs" / f"{program}.1", problems)
    formats = (root / "docs/formats.md").read_text(encoding="utf-8")
    for keyword in sorted(catalogue.keywords):
        if f"`{keyword}`" not in formats:
            problems.append(f"formats.md: keyword not documented: `{keyword}`")
    for program in PROGRAMS:
        print(f"{program}: {len(catalogue.messages[program])} messages, "
              f"{len(catalogue.prefixes[program])} built messages, {len(catalogue.labels[program])} labels, "
              f"{len(catalogue.passes[program])} PASS lines")
    print(f"{len(catalogue.keywords)} keywords")
    for problem in problems:
        print("FAIL:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
