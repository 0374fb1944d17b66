/* The same menu and page drawn with ncursesw, for comparison. */
#include <curses.h>
#include <locale.h>

#include "menu_content.h"

/* Indexed by PC colour, where 1 is blue and 4 is red; curses numbers these two the other way
   round. */
static const short curses_of_pc[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                      COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

/* Pair 0 is reserved by curses for the default colours, so PC colour 0 uses pair 1 and colour 15
   pair 16. */
static void use_color(int pc) {
  attrset(COLOR_PAIR(pc + 1));
}

/* Box corners count from 1 and curses from 0, hence each - 1. */
static void draw_box(const struct box* b) {
  use_color(b->color);
  mvaddstr(b->row1 - 1, b->column1 - 1, "╔");
  for (int c = b->column1 + 1; c < b->column2; ++c) addstr("═");
  addstr("╗");
  for (int r = b->row1 + 1; r < b->row2; ++r) {
    mvaddstr(r - 1, b->column1 - 1, "║");
    mvaddstr(r - 1, b->column2 - 1, "║");
  }
  mvaddstr(b->row2 - 1, b->column1 - 1, "╚");
  for (int c = b->column1 + 1; c < b->column2; ++c) addstr("═");
  addstr("╝");
}

static void draw_lines(const struct text_line* lines, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    use_color(lines[i].color);
    mvaddstr(lines[i].row - 1, lines[i].column - 1, lines[i].text);
  }
}

static void show(int page) {
  erase();
  if (page) {
    draw_lines(page_lines, COUNT_OF(page_lines));
  } else {
    for (size_t i = 0; i < COUNT_OF(menu_boxes); ++i) draw_box(&menu_boxes[i]);
    draw_lines(menu_lines, COUNT_OF(menu_lines));
  }
  refresh();
}

int main(void) {
  /* Must precede initscr, or ncursesw would not write the UTF-8 frames and accents correctly. */
  setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  curs_set(0);
  start_color();
  for (int pc = 0; pc < 16; ++pc) {
    /* PC colour 9 becomes blue 4 + 8 = 12 with 16 colours, and plain 4 with fewer. */
    short fg = (short)(curses_of_pc[pc & 7] + (pc >= 8 && COLORS >= 16 ? 8 : 0));
    init_pair((short)(pc + 1), fg, COLOR_BLACK);
  }
  /* Pair 8 is PC colour 7, so erase() leaves blanks in light grey on black. */
  bkgdset(COLOR_PAIR(8));
  int page = 0;
  show(page);
  int key;
  while ((key = getch()) != ERR && key != '7' && key != 'q') {
    page = !page;
    show(page);
  }
  endwin();
  return 0;
}
