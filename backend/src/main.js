'use strict';
// The local development backend: a stand-in for Velmora's GraphQL server, SFTP picture
// storage with its web files, mail relay and release folder, on 127.0.0.1 only.
//
//   VELMORA_BACKEND_ADMIN_SECRET=<s> VELMORA_BACKEND_SFTP_PASSWORD=<p> VELMORA_BACKEND_CIPHER_KEY=<32-char key text> \
//   node backend/src/main.js --data <dir> --http-port 0 --sftp-port 0 --sftp-user <u>
//        [--seed demo|empty] [--data-file <file>]
//
// The secrets come from the environment, never from the command line: every local user can read
// a process's arguments, only its owner can read its environment.
//
// When everything listens it prints one JSON line on stdout:
//   {"ready":true,"httpPort":N,"sftpPort":N,"hostKey":"ssh-ed25519 AAAA...","hostKeySha256":"SHA256:..."}
// It stops on SIGTERM/SIGINT, and when its standard input (a pipe) closes.
const fs = require('fs');
const path = require('path');
const { describeTables } = require('./tables');
const { Store } = require('./store');
const { buildSchema } = require('./schema');
const { createHttpServer } = require('./http_server');
const { startSftp, loadHostKey } = require('./sftp');
const { demoSeed } = require('./seed');
const { lockDataFile } = require('./lock');
const { StartError } = require('./errors');

const OPTIONS = {
  '--data': 'data', '--http-port': 'httpPort', '--sftp-port': 'sftpPort', '--sftp-user': 'sftpUser',
  '--seed': 'seed', '--data-file': 'dataFile',
};
const SECRETS = {
  VELMORA_BACKEND_ADMIN_SECRET: 'adminSecret', VELMORA_BACKEND_SFTP_PASSWORD: 'sftpPassword',
  VELMORA_BACKEND_CIPHER_KEY: 'cipherKey',
};
const SECRET_OPTIONS = {
  '--admin-secret': 'VELMORA_BACKEND_ADMIN_SECRET', '--sftp-password': 'VELMORA_BACKEND_SFTP_PASSWORD',
  '--cipher-key': 'VELMORA_BACKEND_CIPHER_KEY',
};

function usage(message) {
  process.stderr.write(`velmora backend: ${message}\n`
    + 'usage: VELMORA_BACKEND_ADMIN_SECRET=<s> VELMORA_BACKEND_SFTP_PASSWORD=<p> VELMORA_BACKEND_CIPHER_KEY=<key text> '
    + 'node src/main.js --data <dir> --http-port <n> --sftp-port <n> --sftp-user <u> '
    + '[--seed demo|empty] [--data-file <file>]\n');
  process.exit(2);
}

function parseArgs(argv, env) {
  const o = { seed: 'demo' };
  for (let i = 0; i < argv.length; i++) {
    if (SECRET_OPTIONS[argv[i]]) usage(`${argv[i]} is not taken on the command line; set ${SECRET_OPTIONS[argv[i]]}`);
    const key = OPTIONS[argv[i]];
    if (!key) usage(`unknown option ${argv[i]}`);
    if (i + 1 >= argv.length) usage(`${argv[i]} needs a value`);
    o[key] = argv[++i];
  }
  for (const [name, key] of Object.entries(SECRETS)) {
    if (!env[name]) usage(`missing ${name}`);
    o[key] = env[name];
    // Nothing started from here inherits them.
    delete env[name];
  }
  for (const k of ['data', 'sftpUser']) {
    if (!o[k]) usage(`missing --${k.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`)}`);
  }
  for (const k of ['httpPort', 'sftpPort']) {
    const n = Number(o[k] === undefined ? 0 : o[k]);
    if (!Number.isInteger(n) || n < 0 || n > 65535) usage(`bad port ${o[k]}`);
    o[k] = n;
  }
  if (!['demo', 'empty'].includes(o.seed)) usage('--seed must be demo or empty');
  return o;
}

function emptyFolder(dir) {
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
}

async function main() {
  const opts = parseArgs(process.argv.slice(2), process.env);
  const dataDir = path.resolve(opts.data);
  fs.mkdirSync(dataDir, { recursive: true, mode: 0o700 });
  const storageRoot = path.join(dataDir, 'storage');
  const releaseDir = path.join(dataDir, 'release');
  fs.mkdirSync(storageRoot, { recursive: true });
  fs.mkdirSync(releaseDir, { recursive: true });

  const dataFile = opts.dataFile ? path.resolve(opts.dataFile) : null;
  if (dataFile) {
    fs.mkdirSync(path.dirname(dataFile), { recursive: true, mode: 0o700 });
    process.on('exit', lockDataFile(dataFile));
  }
  const tables = describeTables();
  const store = new Store(tables, dataFile);
  // Enciphered once, so every reset gives exactly the same rows.
  const seeds = { demo: demoSeed(opts.cipherKey), empty: {} };

  const app = {
    store,
    schema: buildSchema(store),
    adminSecret: opts.adminSecret,
    storageRoot,
    releaseDir,
    graphqlRequests: [],
    mails: [],
    otherRequests: [],
    storageLog: [],
    onReset: [],
    ports: {},
    hostKey: null,
    clearLogs() {
      this.graphqlRequests.length = 0;
      this.mails.length = 0;
      this.otherRequests.length = 0;
      this.storageLog.length = 0;
    },
    reset(seed) {
      const name = seed === undefined || seed === null ? opts.seed : seed;
      if (!seeds[name]) throw new Error('seed must be demo or empty');
      store.load(seeds[name], { replace: true });
      emptyFolder(storageRoot);
      emptyFolder(releaseDir);
      if (name === 'demo') this.writeDemoManifest();
      this.clearLogs();
      for (const fn of this.onReset) fn();
    },
    putReleaseFile(name, bytes) {
      if (!name || name.includes('/') || name.includes('\\') || name.startsWith('.') || name.includes('\0')) {
        throw new Error('a release file name is one plain file name');
      }
      fs.writeFileSync(path.join(releaseDir, name), bytes);
    },
    writeDemoManifest() {
      const base = `http://127.0.0.1:${this.ports.http}/release/`;
      const manifest = `{"name":"Velmora","changes":["First published build"],"windows_version":0.1,`
        + `"windows_path":"${base}velmora-setup.exe","macos_version":0.1,"macos_path":"${base}velmora.dmg",`
        + `"linux_path":"${base}velmora.AppImage"}\n`;
      const file = path.join(releaseDir, 'version.json');
      if (!fs.existsSync(file)) fs.writeFileSync(file, manifest);
    },
    info() {
      return { httpPort: this.ports.http, sftpPort: this.ports.sftp, hostKey: this.hostKey.publicLine,
        hostKeySha256: this.hostKey.fingerprint, storageRoot, releaseDir, seed: opts.seed };
    },
  };

  if (!store.readDataFile()) store.load(seeds[opts.seed], { replace: true });

  app.hostKey = loadHostKey(dataDir);
  const httpServer = createHttpServer(app);
  await new Promise((resolve, reject) => {
    httpServer.once('error', reject);
    httpServer.listen(opts.httpPort, '127.0.0.1', resolve);
  });
  app.ports.http = httpServer.address().port;
  const sftp = await startSftp({
    port: opts.sftpPort, hostKey: app.hostKey, user: opts.sftpUser, password: opts.sftpPassword, root: storageRoot,
    log: (op, p, mode) => app.storageLog.push(mode ? { op, path: p, mode } : { op, path: p }),
  });
  app.ports.sftp = sftp.port;
  if (opts.seed === 'demo') app.writeDemoManifest();

  let stopping = false;
  const stop = (code) => {
    if (stopping) return;
    stopping = true;
    httpServer.closeAll();
    sftp.server.close();
    // A fold under way would take seconds more with a large data file; the journal holds
    // every write without it, and the next start folds it.
    store.abandonFold();
    // Open SSH sessions would keep the loop alive; nothing is pending that needs them.
    setImmediate(() => process.exit(code));
  };
  process.on('SIGTERM', () => stop(0));
  process.on('SIGINT', () => stop(0));
  // A test process that dies leaves our stdin pipe closed: end with it. A terminal or
  // /dev/null as stdin is not watched.
  try {
    const st = fs.fstatSync(0);
    if (st.isFIFO() || st.isSocket()) {
      process.stdin.on('end', () => stop(0));
      process.stdin.on('error', () => stop(0));
      process.stdin.resume();
    }
  } catch (e) { /* no stdin at all */ }

  process.stdout.write(`${JSON.stringify({
    ready: true, httpPort: app.ports.http, sftpPort: app.ports.sftp,
    hostKey: app.hostKey.publicLine, hostKeySha256: app.hostKey.fingerprint,
  })}\n`);
  store.foldIfDue();
}

main().catch((e) => {
  process.stderr.write(`velmora backend: ${e instanceof StartError ? e.message : (e && e.stack) || e}\n`);
  process.exit(1);
});
