// The native program in an 80x25 tmux pane, for comparing its screen with
// the page's after the same keys.
import { execFileSync } from 'node:child_process';

export class NativeProgram {
  constructor(binary) {
    this.socket = `kx-web-${process.pid}`;
    this.tmux('new-session', '-d', '-x', '80', '-y', '25', '-s', 'n',
      `env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 ${binary}; sleep 600`);
  }

  tmux(...args) {
    return execFileSync('tmux', ['-L', this.socket, '-f', '/dev/null', ...args],
      { encoding: 'utf8' });
  }

  rows() {
    return this.tmux('capture-pane', '-p', '-t', 'n').split('\n').slice(0, 25);
  }

  async waitFor(text, timeout = 5000) {
    const end = Date.now() + timeout;
    while (!this.rows().some((row) => row.includes(text))) {
      if (Date.now() > end) throw new Error(`the native program never showed "${text}"`);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }

  // Each character is one key; "\r" is Enter.
  send(keys) {
    for (const key of keys) {
      if (key === '\r') this.tmux('send-keys', '-t', 'n', 'Enter');
      else this.tmux('send-keys', '-t', 'n', '-l', key);
    }
  }

  close() {
    try {
      this.tmux('kill-server');
    } catch {
      // already gone
    }
  }
}
