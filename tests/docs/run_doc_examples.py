#!/usr/bin/env python3
"""The examples in the documentation give exactly the output they show.

Every ```console block of the given Markdown files is a shell session: a line starting with
"$ " is a command, the lines after it up to the next command are its expected output
(standard output and standard error together). The commands of one block run in order in one
shell, so a command can use the exit status of the previous one ("echo $?"). All blocks of a
document run in one fresh folder, as a reader would run them one after the other: it holds
links to the source tree's docs/ and certificates/, and a block may use the files that an
earlier block wrote. The built programs come first on the PATH.

Every ```python block must be the whole text of one of the files in docs/examples/, so a
program shown in the text is the program that is run.

Usage: run_doc_examples.py SOURCE_DIR PROGRAM_DIR... -- DOCUMENT...
"""
import os
import pathlib
import re
import subprocess
import sys
import tempfile

SEPARATOR = "\x1e"  # printed before each command; never part of a program's output


def blocks(markdown, language):
    return re.findall(r"^```" + language + r"\n(.*?)^```$", markdown, re.S | re.M)


def session(block):
    """[(command, expected output)] of one console block."""
    steps = []
    for line in block.splitlines():
        if line.startswith("$ "):
            steps.append([line[2:], []])
        elif steps:
            steps[-1][1].append(line)
        else:
            raise ValueError(f"output before the first command: {line!r}")
    return [(command, "".join(out + "\n" for out in output)) for command, output in steps]


def run_session(steps, folder, environment):
    script = "status=0\n"
    for command, _ in steps:
        script += f"printf '{SEPARATOR}'; (exit $status); {command}\nstatus=$?\n"
    result = subprocess.run(["sh", "-c", script], cwd=folder, env=environment, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=600)
    outputs = result.stdout.decode("utf-8", "replace").split(SEPARATOR)[1:]
    problems = []
    for (command, expected), got in zip(steps, outputs + [""] * (len(steps) - len(outputs))):
        if got != expected:
            problems.append(f"$ {command}\n--- documented\n{expected}--- actual\n{got}")
    return problems


def main():
    arguments = sys.argv[1:]
    split = arguments.index("--")
    source = pathlib.Path(arguments[0]).resolve()
    program_dirs = [str(pathlib.Path(d).resolve()) for d in arguments[1:split]]
    documents = [pathlib.Path(d) for d in arguments[split + 1:]]

    environment = dict(os.environ)
    environment["PATH"] = os.pathsep.join(program_dirs + [os.path.dirname(sys.executable),
                                                          environment.get("PATH", "/usr/bin:/bin")])
    environment["LC_ALL"] = "C.UTF-8"
    examples = {p.name: p.read_text(encoding="utf-8") for p in (source / "docs" / "examples").iterdir()}

    problems, commands = [], 0
    for document in documents:
        text = document.read_text(encoding="utf-8")
        for code in blocks(text, "python"):
            if code not in examples.values():
                problems.append(f"{document.name}: a python block is not the text of a file in docs/examples/")
        with tempfile.TemporaryDirectory() as folder:
            for name in ("docs", "certificates"):
                os.symlink(source / name, os.path.join(folder, name))
            for block in blocks(text, "console"):
                steps = session(block)
                commands += len(steps)
                problems += [f"{document.name}:\n{p}" for p in run_session(steps, folder, environment)]
    print(f"{commands} documented commands in {len(documents)} documents")
    for problem in problems:
        print("FAIL:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
