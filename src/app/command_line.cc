/*
 * Decides from the arguments whether the program starts, and prints the help, the version or a
 * refusal when it does not. ReadCommandLine does no output: it returns the texts, the status and
 * the two flags in a CommandLine. HandleCommandLine feeds it argv, writes those texts and hands
 * its caller either an empty optional, meaning go on, or the status to end with. At most one
 * argument is accepted, so options cannot be combined.
 */
#include "app/command_line.h"

#include <cstdio>
#include <vector>

#ifndef KALDOREX_VERSION
#error "KALDOREX_VERSION comes from the CMake project version"
#endif

namespace kaldorex::app {
namespace {

// Has no line end, because the help follows it with a newline and a refusal with kHint on the same
// line.
constexpr std::string_view kUsage = "Usage : kaldorex [--fresh | --help | --version]";

// Ends with a blank line, which sets the description apart from the usage line that --help appends
// next.
constexpr std::string_view kWhat =
    "kaldorex, calculatrice plein écran pour construire ses enceintes acoustiques :\n"
    "volumes bass-reflex et clos, cotes de menuiserie, évents, filtres passifs 2 et\n"
    "3 voies, compensation d'impédance, atténuation, mesure des paramètres d'un\n"
    "haut-parleur, petit formulaire. Sans argument, elle s'ouvre dans le terminal\n"
    "(80 colonnes sur 25 lignes au moins).\n"
    "\n";

constexpr std::string_view kOptionsAndKeys =
    "  --fresh    part d'une mémoire vide, sans lire ni écrire le fichier de mémoire\n"
    "  --help     affiche cette aide\n"
    "  --version  affiche la version\n"
    "\n"
    "Touches :\n"
    "  menus                le chiffre d'une entrée\n"
    "  saisie d'une valeur  chiffres, point, -, E ; Retour arrière ou flèche gauche\n"
    "                       efface un caractère, Échap toute la saisie ; Entrée\n"
    "                       valide ; flèche haute ou F3 : la dernière valeur\n"
    "                       (« ↑ rappel » en bas à droite)\n"
    "  marque d'un HP       flèches haute et basse : les HP gardés, du plus récent ;\n"
    "                       la basse après le plus récent vide la saisie\n"
    "  coller               le texte collé entre dans la saisie, jusqu'à sa\n"
    "                       première fin de ligne\n"
    "  bas d'écran          1, 2 ou 3 comme indiqué ; 4:Courbes (HP en enceinte,\n"
    "                       filtre 2 voies) : les courbes ; 4:Enceinte (mesure) :\n"
    "                       le HP en enceinte\n"
    "  courbes              barre d'espace : page suivante, puis les tableaux ;\n"
    "                       R réponse, D déplacement, V évent, M niveau max,\n"
    "                       Z impédance (après Le, l'inductance de la bobine),\n"
    "                       P paramètres (en majuscule ou minuscule) ; 1 à 6\n"
    "                       (1 à 3 en close) cache ou montre une courbe\n"
    "  courbes 2 voies      barre d'espace : filtre suivant, puis l'écran 2 voies ;\n"
    "                       R réponse (boomer, tweeter, somme), Z impédance,\n"
    "                       P les valeurs : Re ohms, Le mH, Vb L, Fb Hz (0 clos),\n"
    "                       sensibilité dB à 2,83 V, A dB (0 sans), compensation\n"
    "                       0/1, largeur du baffle cm (0 infini) ; 1 à 3 (1 sur\n"
    "                       Z) cache une courbe ; HP pistons idéaux\n"
    "  pages d'aide         la barre d'espace tourne la page (et quitte À propos)\n"
    "  partout              F2 enregistre l'écran dans un fichier du dossier\n"
    "                       courant (à une question, F2 n'est pas tapé) ;\n"
    "                       Ctrl+C termine au prochain affichage du programme,\n"
    "                       et tout de suite sur l'avis de fenêtre trop petite,\n"
    "                       où toute autre touche est ignorée ; Ctrl+Z suspend\n"
    "\n"
    "Mémoire : $XDG_STATE_HOME/kaldorex/memoire.txt (~/.local/state/kaldorex/...),\n"
    "texte décrit au manuel (FICHIERS)\n"
    "\n"
    "Manuel complet : man kaldorex une fois installé ;\n"
    "depuis les sources : man ./doc/kaldorex.1\n";

// After the usage line of a refused argument.
constexpr std::string_view kHint = " ; l'aide : kaldorex --help, man kaldorex\n";

// Serves only to choose which argument a refusal names. It must list exactly the options
// ReadCommandLine accepts alone: one listed here but not handled there would, when given by
// itself, make the refusal read an args[1] that does not exist.
bool KnownOption(std::string_view arg) {
  return arg == "--fresh" || arg == "--help" || arg == "--version";
}

}  // namespace

// The program starts only for no argument or a lone --fresh; the first case returns the
// CommandLine untouched and so relies on its default values.
CommandLine ReadCommandLine(std::span<const std::string_view> args) {
  CommandLine line;
  if (args.empty()) return line;
  if (args.size() == 1 && args[0] == "--fresh") {
    line.fresh = true;
    return line;
  }
  // Set once for the help, the version and the refusal alike, as none of them opens the program.
  line.run = false;
  if (args.size() == 1 && args[0] == "--help") {
    line.out.append(kWhat).append(kUsage).append("\n").append(kOptionsAndKeys);
  } else if (args.size() == 1 && args[0] == "--version") {
    // Joined at compile time, so KALDOREX_VERSION must be a quoted string literal.
    line.out = "kaldorex " KALDOREX_VERSION "\n";
  } else {
    // An option takes nothing after it, so a second argument is the wrong one.
    const std::string_view wrong = KnownOption(args[0]) ? args[1] : args[0];
    // For "--help x" the text names x, and for "x --help" it names x too; "--fresh --help" names
    // --help, though each is valid alone.
    line.status = 2;
    line.err.append("kaldorex : argument inconnu « ").append(wrong).append(" »\n");
    line.err.append(kUsage).append(kHint);
  }
  return line;
}

std::optional<int> HandleCommandLine(int argc, const char* const* argv, bool& fresh) {
  // Skips the program's name, so argc must be at least 1. The views point into argv, which has to
  // outlive them.
  std::vector<std::string_view> args(argv + 1, argv + argc);
  const CommandLine line = ReadCommandLine(args);
  // Written before either return, so the caller's flag is set even when the program does not
  // start.
  fresh = line.fresh;
  if (line.run) return std::nullopt;
  std::fputs(line.out.c_str(), stdout);
  std::fputs(line.err.c_str(), stderr);
  // A help that could not be written (closed or full output) is no success.
  if (std::fflush(stdout) != 0 && line.status == 0) return 1;
  return line.status;
}

}  // namespace kaldorex::app
