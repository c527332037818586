// SPDX-License-Identifier: GPL-3.0-or-later
#include "about.h"

#include "translate.h"

namespace zyk {

// Composes the program's about text and its version text, translating the wording but not the
// club's details. AboutCommand hands the about text to whichever Form it is given, so a window can
// show it and TerminalForm just stores it.
std::string AboutText() {
    // The about text breaks its lines with CR LF, whereas VersionText uses a plain line feed.
    const std::string crlf = "\r\n";
    std::string text =
        Format(Tr("logiciel libre de diffusion 'ZYK' version %s - 2007"), {FileVersion});
    text += crlf + Tr("(adapté à Windows XP)") + crlf + crlf;
    // The club's name and address are written as the club writes them, in any language.
    text += "Club d'Astronomie TALVEN" + crlf;
    text += "1 rue de l'Exemple" + crlf;
    text += "00000 Exempleville - France" + crlf;
    text += Format(Tr("Email : %s"), {"club@example.org"}) + crlf + crlf;
    text += Format(Tr("Email auteur : %s"), {"auteur@example.org"});
    return text;
}

std::string VersionText(std::string_view program) {
    std::string text(program);
    text += " (";
    text += ApplicationTitle;
    text += ") ";
    text += FileVersion;
    text += "\n";
    // The whole notice is a single translation key, so changing any character of it, line feeds
    // included, detaches existing translations.
    text +=
        Tr("Licence GPLv3+ : GNU GPL version 3 ou ultérieure "
           "<https://www.gnu.org/licenses/gpl.html>.\n"
           "Ceci est un logiciel libre : vous êtes libre de le modifier et de le redistribuer.\n"
           "Il n'y a AUCUNE GARANTIE, dans la mesure où la loi le permet.\n");
    return text;
}

void AboutCommand(Form& form) {
    form.ShowMessage(AboutText());
}

}  // namespace zyk
