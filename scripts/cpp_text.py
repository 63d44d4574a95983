"""C++ source text as the checks read it: what the compiler reads, with
comments, string and character literals and preprocessor lines blanked out,
so that a word in a comment or a string is never taken for code."""

import re

STRIPPED = re.compile(
    r"""(?=[/"'#R\n])(?:"""  # where one can start (a cheap test first)
    r"//[^\n]*"  # line comment
    r"|/\*.*?\*/"  # block comment
    r'|R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"'  # raw string
    r'|"(?:\\.|[^"\\\n])*"'  # string
    r"|(?<!\w)'(?:\\.|[^'\\\n])+'"  # character (a digit separator follows a digit)
    r"|(?:\A|\n)[ \t]*#(?:\\\n|[^\n])*"  # preprocessor line, with its continuations
    r")",
    re.S)


def strip_text(text):
    """The text with comments, string and character literals and preprocessor
    lines blanked out, line breaks kept so that lines still count."""
    return STRIPPED.sub(lambda m: " " + "\n" * m.group(0).count("\n"), text)
