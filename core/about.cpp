#include "about.h"

namespace zyk {

std::string AboutText() {
    const std::string crlf = "\r\n";
    std::string text;
    text += "logiciel libre de diffusion 'ZYK' version ";
    text += FileVersion;
    text += " - 2007";
    text += crlf + "(adapté à Windows XP)" + crlf + crlf;
    text += "Club d'Astronomie TALVEN" + crlf;
    text += "1 rue de l'Exemple" + crlf;
    text += "00000 Exempleville - France" + crlf;
    text += "Email : club@example.org" + crlf + crlf;
    text += "Email auteur : auteur@example.org";
    return text;
}

void Apropos1Click(Form& form) {
    form.ShowMessage(AboutText());
}

}  // namespace zyk
