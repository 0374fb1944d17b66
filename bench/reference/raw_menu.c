/* The raw reference: a C program that writes the framed main menu in one
   write(2) and blocks in read(2). Any key swaps to a text page and back;
   7 or q ends it. */
#include <stdio.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include "menu_content.h"

/* PC colours have blue in the lowest bit and red in the third, ANSI the reverse: 1 becomes 4, 6
   becomes 3, while 2, 5 and 7 stay. */
static const int ansi_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

/* A whole frame is gathered here, so that it leaves in one write; show() starts it afresh by
   setting used to 0. */
static char buffer[16384];
static size_t used;

static void add(const char* text) {
  size_t n = strlen(text);
  /* The closing zero is not copied, so the next piece joins directly. */
  memcpy(buffer + used, text, n);
  used += n;
}

static void move_to(int row, int column) {
  used += (size_t)snprintf(buffer + used, sizeof buffer - used, "\x1b[%d;%dH", row, column);
}

static void color(int pc) {
  /* Colour 6 gives 30 + 3 = 33, colour 9 gives 90 + 4 = 94. */
  int sgr = pc < 8 ? 30 + ansi_of_pc[pc] : 90 + ansi_of_pc[pc - 8];
  used += (size_t)snprintf(buffer + used, sizeof buffer - used, "\x1b[%dm", sgr);
}

static void draw_box(const struct box* b) {
  color(b->color);
  move_to(b->row1, b->column1);
  add("╔");
  for (int c = b->column1 + 1; c < b->column2; ++c) add("═");
  add("╗");
  for (int r = b->row1 + 1; r < b->row2; ++r) {
    move_to(r, b->column1);
    add("║");
    move_to(r, b->column2);
    add("║");
  }
  move_to(b->row2, b->column1);
  add("╚");
  for (int c = b->column1 + 1; c < b->column2; ++c) add("═");
  add("╝");
}

static void draw_lines(const struct text_line* lines, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    move_to(lines[i].row, lines[i].column);
    color(lines[i].color);
    add(lines[i].text);
  }
}

static void show(int page) {
  used = 0;
  /* The colours are set before the clear, so that the cleared cells take the black background;
     line wrap and cursor are switched off. */
  add("\x1b[0;37;40m\x1b[?7l\x1b[?25l\x1b[H\x1b[2J");
  if (page) {
    draw_lines(page_lines, COUNT_OF(page_lines));
  } else {
    for (size_t i = 0; i < COUNT_OF(menu_boxes); ++i) draw_box(&menu_boxes[i]);
    draw_lines(menu_lines, COUNT_OF(menu_lines));
  }
  add("\x1b[37m");
  if (write(STDOUT_FILENO, buffer, used) < 0) _exit(1);
}

int main(void) {
  struct termios saved, raw;
  tcgetattr(STDIN_FILENO, &saved);
  raw = saved;
  cfmakeraw(&raw);
  /* cfmakeraw turns output processing off; this puts it back, with newline sent as carriage return
     and newline. */
  raw.c_oflag |= OPOST | ONLCR;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  int page = 0;
  show(page);
  char key;
  /* End of input or a read error ends the loop too. In raw mode Ctrl-C arrives as a plain key and
     swaps the page. */
  while (read(STDIN_FILENO, &key, 1) == 1 && key != '7' && key != 'q') {
    page = !page;
    show(page);
  }
  static const char restore[] = "\x1b[0m\x1b[H\x1b[2J\x1b[?25h\x1b[?7h";
  if (write(STDOUT_FILENO, restore, sizeof restore - 1) < 0) return 1;
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
