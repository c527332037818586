# SPDX-License-Identifier: GPL-3.0-or-later
# Turns a program's --help text into the body of its manual page, so that the page says what
# the help says. The help's layout is the contract:
#   "Usage : PROG ARGS" ("Usage: " in English) first line, the synopsis; indented lines under it
#                                           continue it (a line starting with PROG: another form)
#   a line of words                         running text; a blank line ends a paragraph
#   "TERM  definition" (two blanks or more) a term and its definition; indented further,
#                                           the next lines continue the definition
# Variables: name (the page's title line after "PROG \-"), extra (a roff file added at the end),
# language (fr or en: the names of the sections).

function roff(text) {
    gsub(/\\/, "\\e", text)
    if (text ~ /^[.']/) text = "\\&" text
    # French spacing: no line break between a word and its ":", ";" or quotation marks.
    gsub(/ :/, "\\~:", text)
    gsub(/ ;/, "\\~;", text)
    gsub(/ »/, "\\~»", text)
    gsub(/« /, "«\\~", text)
    return text
}
function term(text) {
    text = roff(text)
    gsub(/-/, "\\-", text)
    return text
}
function indent(line) {
    match(line, /^ */)
    return RLENGTH
}

NR == 1 {
    if ($0 !~ /^Usage ?: /) { print "help2roff: the help does not start with \"Usage : \"" > "/dev/stderr"; failed = 1; exit 1 }
    program = ($2 == ":") ? $3 : $2
    synopsis = substr($0, index($0, program) + length(program) + 1)
    heading = (language == "en") ? "NAME" : "NOM"
    print ".SH " heading
    print program " \\- " name
    print ".SH SYNOPSIS"
    print ".B " program
    print term(synopsis)
    state = "synopsis"
    next
}

# Indented lines right under the first one go on with the synopsis: another way to call the
# program (starting with its name) or the rest of the same call.
state == "synopsis" && $0 ~ /^   / {
    body = $0
    sub(/^ +/, "", body)
    if (index(body, program " ") == 1) {
        print ".br"
        print ".B " program
        print term(substr(body, length(program) + 2))
    } else {
        print term(body)
    }
    next
}

state == "synopsis" {
    print ".SH DESCRIPTION"
    state = "start"
}

/^ *$/ { if (state != "start") state = "blank"; next }

{
    depth = indent($0)
    body = substr($0, depth + 1)
    gap = index(body, "  ")
    if (state == "item" && depth > 4) {
        print roff(body)
    } else if (depth <= 2 && gap > 0) {
        definition = substr(body, gap)
        sub(/^ +/, "", definition)
        print ".TP"
        print ".B " term(substr(body, 1, gap - 1))
        print roff(definition)
        state = "item"
    } else {
        if (state == "blank" || state == "item") print ".PP"
        print roff(body)
        state = "text"
    }
}

END {
    if (failed) exit 1
    while ((getline line < extra) > 0) print line
}
