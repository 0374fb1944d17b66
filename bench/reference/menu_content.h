/* The framed main menu and a text page, as the reference programs draw them:
   the same rows, columns, colours and texts as the program's own screens. */
#ifndef KALDOREX_BENCH_MENU_CONTENT_H
#define KALDOREX_BENCH_MENU_CONTENT_H

/* Rows and columns count from 1, as in the terminal's cursor sequence; the curses program
   subtracts one. */
struct text_line {
  int row, column, color; /* PC colour 0-15 */
  const char* text;       /* UTF-8 */
};

/* Both corners belong to the frame: columns 10 to 66 make 57 cells, two corners and 55 bars
   between them. */
struct box {
  int row1, column1, row2, column2, color;
};

/* Both programs draw these before menu_lines, so a text reaching column 66 would overwrite the
   frame. */
static const struct box menu_boxes[] = {{1, 10, 3, 66, 8}, {4, 10, 23, 66, 6}};

/* The title's 49 characters, its last blank included, run from column 14 to 62, inside the first
   box. */
static const struct text_line menu_lines[] = {
    {2, 14, 9, "***** MENU PRINCIPAL DU PROGRAMME KALDOREX ***** "},
    {6, 15, 3, "1)   Montage d'un HP en ENCEINTE"},
    {8, 15, 3, "2)   COTES MENUISERIE à volume connu "},
    {10, 15, 3, "3)   EVENT Helmholz/Snyder"},
    {12, 15, 3, "4)   FILTRES 2 et 3 voies, compensation Z boomer"},
    {14, 15, 3, "5)   Détermination expérimentale PARAMETRES HP"},
    {16, 15, 3, "6)   Petit formulaire ..."},
    {18, 15, 2, "7)            ----- QUITTER -----"},
    {20, 15, 8, "8)   A propos de..."},
};

/* The last line fills columns 48 to 77 of row 25, short of the right edge, so it cannot wrap and
   scroll the screen. */
static const struct text_line page_lines[] = {
    {1, 25, 3, "A propos de KALDOREX.EXE"},
    {3, 5, 7, "KALDOREX : calculs pour la construction d'enceintes acoustiques"},
    {4, 50, 7, "Version 8  du 12/02/2001"},
    {6, 1, 7, "    Programme écrit et entretenu par l'équipe kaldorex."},
    {7, 1, 7, "    Il aide l'amateur à concevoir ses enceintes : volume et accord"},
    {8, 1, 7, "    bass-reflex, enceinte close, cotes de menuiserie, évents, filtres"},
    {9, 1, 7, "    passifs 2 et 3 voies, mesure des paramètres d'un haut-parleur."},
    {10, 1, 7, "    Tout se fait au clavier ; vos valeurs sont gardées d'une fois sur l'autre."},
    {11, 1, 7, "    Les résultats sont des estimations : confirmez-les par la mesure."},
    {13, 18, 14, "Programme fourni tel quel, sans aucune garantie."},
    {17, 1, 7, "             Vos suggestions, rapports de plantage sont les bienvenus, "},
    {18, 1, 7, "      ainsi que toute donnée théorique ayant trait aux divers"},
    {19, 1, 7, "      modèles de calculs etc... "},
    {22, 30, 7, "Bons Bricolages."},
    {25, 48, 2, "Barre espace pour retour menu."},
};

/* Works on true arrays only: for a pointer it would divide the pointer's size, which is why
   draw_lines is given its count. */
#define COUNT_OF(a) (sizeof(a) / sizeof((a)[0]))

#endif
