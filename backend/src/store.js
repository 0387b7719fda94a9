'use strict';
// In-memory tables with the constraints of the table description: primary key, unique keys,
// NOT NULL columns and cascading deletes. Changes run in transactions that roll back whole.
//
// With a data file, each committed transaction is appended as one line to a journal beside it
// (`<data file>.journal`) and synced before the answer goes out, so a write costs the rows it
// changed, not the whole data. The start reads the data file and replays the journal; a reset
// folds both into a new data file at once. A journal past its bound is folded a slice at a time
// between requests (see Fold below), whether it passed it while the server ran or the start found
// it so.
const fs = require('fs');
const path = require('path');
const { promisify } = require('util');
const { HasuraError, StartError } = require('./errors');

// The journal's bound. A start replays it at about the pace it reads the data file, so this
// much journal adds a second or two to a start, whatever the data's size; a company's data
// folded every 32 MB of writes costs each write little.
const JOURNAL_BOUND = 32 * 1024 * 1024;
// About how much JSON a running fold makes between two turns of the event loop: a few ms of work.
const FOLD_SLICE = 256 * 1024;

class Store {
  constructor(tables, dataFile = null, { journalBound = JOURNAL_BOUND, foldSlice = FOLD_SLICE } = {}) {
    this.tables = tables;
    this.dataFile = dataFile;
    this.journalFile = dataFile ? `${dataFile}.journal` : null;
    this.journalBound = journalBound;
    this.foldSlice = foldSlice;
    this.journalFd = null;
    this.journalSize = 0;
    this.running = null; // the fold under way while the server runs
    this.folding = null; // its promise: true once folded, false when abandoned or failed
    this.onFoldStep = null; // awaited at each step of a running fold, for the tests to act there
    this.folds = 0; // numbers the running folds' temporary files
    this.txn = null; // the open transaction, which every row change goes through
    this.data = new Map();
    this.indexes = new Map(); // constraint -> Map(key -> primary key)
    for (const t of tables.values()) this.data.set(t.name, new Map());
    this.rebuildIndexes();
  }

  table(name) {
    const t = this.tables.get(name);
    if (!t) throw new Error(`unknown table ${name}`);
    return t;
  }

  rows(name) {
    return this.data.get(name).values();
  }

  get(name, pk) {
    return this.data.get(name).get(pk) || null;
  }

  // A full row: every column present, in column order, defaults applied.
  makeRow(table, values) {
    const row = {};
    for (const c of table.columns) {
      row[c.name] = Object.prototype.hasOwnProperty.call(values, c.name) && values[c.name] !== undefined
        ? values[c.name] : c.default;
    }
    return row;
  }

  uniqueKey(constraint, row) {
    const parts = [];
    for (const c of constraint.columns) {
      if (row[c] === null || row[c] === undefined) return null; // NULLs never clash
      parts.push(JSON.stringify(row[c]));
    }
    return parts.join('\u0000');
  }

  rebuildIndexes(onlyTable = null) {
    for (const t of this.tables.values()) {
      if (onlyTable && t.name !== onlyTable) continue;
      for (const u of t.unique) {
        const index = new Map();
        for (const row of this.data.get(t.name).values()) {
          const key = this.uniqueKey(u, row);
          if (key !== null) index.set(key, row[t.primaryKey]);
        }
        this.indexes.set(u.constraint, index);
      }
    }
  }

  begin() {
    this.txn = new Transaction(this);
    return this.txn;
  }

  // Replaces all data (seed, reset) or merges rows into it (fixtures). `keep: false` changes the
  // memory only: the rows come from the data file itself.
  load(tablesJson, { replace, keep = true }) {
    const staged = new Map();
    for (const [name, rows] of Object.entries(tablesJson || {})) {
      const t = this.tables.get(name);
      if (!t) throw new Error(`unknown table "${name}"`);
      if (!Array.isArray(rows)) throw new Error(`table "${name}" must be a list of rows`);
      staged.set(name, rows.map((r, i) => this.checkFixtureRow(t, r, `${name}[${i}]`)));
    }
    const txn = this.begin();
    try {
      if (replace) {
        txn.replaceAll();
        this.rebuildIndexes();
      }
      for (const [name, rows] of staged) {
        const t = this.tables.get(name);
        for (const row of rows) {
          const existing = this.get(name, row[t.primaryKey]);
          if (existing) this.removeRow(t, existing);
          this.addRow(t, row, `$.${name}`);
        }
      }
      txn.commit(keep);
    } catch (e) {
      txn.rollback();
      throw e;
    }
  }

  checkFixtureRow(t, values, where) {
    if (values === null || typeof values !== 'object' || Array.isArray(values)) {
      throw new Error(`${where} is not an object`);
    }
    for (const [k, v] of Object.entries(values)) {
      const c = t.column.get(k);
      if (!c) throw new Error(`${where}: table "${t.name}" has no column "${k}"`);
      if (v === null) continue;
      const ok = c.type === 'Boolean' ? typeof v === 'boolean'
        : c.type === 'Int' ? Number.isInteger(v) : typeof v === 'string';
      if (!ok) throw new Error(`${where}: column "${k}" expects ${c.type}`);
    }
    const row = this.makeRow(t, values);
    for (const c of t.columns) {
      if (c.notNull && row[c.name] === null) throw new Error(`${where}: column "${c.name}" must not be null`);
    }
    return row;
  }

  dump() {
    const out = {};
    for (const t of this.tables.values()) out[t.name] = [...this.data.get(t.name).values()];
    return out;
  }

  // --- low-level row changes, always inside a transaction ---

  // The one place rows change: the transaction learns how to undo it and what to journal.
  write(t, pk, row) {
    const rows = this.data.get(t.name);
    this.txn.record(t.name, rows, pk, row);
    if (row === null) rows.delete(pk);
    else rows.set(pk, row); // an existing key keeps its place
  }

  index(t, row) {
    for (const u of t.unique) {
      const key = this.uniqueKey(u, row);
      if (key !== null) this.indexes.get(u.constraint).set(key, row[t.primaryKey]);
    }
  }

  unindex(t, row) {
    for (const u of t.unique) {
      const key = this.uniqueKey(u, row);
      if (key !== null) this.indexes.get(u.constraint).delete(key);
    }
  }

  checkRow(t, row, errorPath) {
    for (const c of t.columns) {
      if (c.notNull && row[c.name] === null) {
        throw new HasuraError(
          `Not-NULL violation. null value in column "${c.name}" of relation "${t.name}" violates not-null constraint`,
          'constraint-violation', errorPath);
      }
    }
  }

  addRow(t, row, errorPath) {
    this.checkRow(t, row, errorPath);
    for (const u of t.unique) {
      const key = this.uniqueKey(u, row);
      if (key !== null && this.indexes.get(u.constraint).has(key)) {
        throw new HasuraError(
          `Uniqueness violation. duplicate key value violates unique constraint "${u.constraint}"`,
          'constraint-violation', errorPath);
      }
    }
    this.write(t, row[t.primaryKey], row);
    this.index(t, row);
  }

  removeRow(t, row) {
    this.write(t, row[t.primaryKey], null);
    this.unindex(t, row);
  }

  replaceRow(t, oldRow, newRow, errorPath) {
    this.checkRow(t, newRow, errorPath);
    const oldPk = oldRow[t.primaryKey];
    const newPk = newRow[t.primaryKey];
    for (const u of t.unique) {
      const key = this.uniqueKey(u, newRow);
      if (key === null) continue;
      const owner = this.indexes.get(u.constraint).get(key);
      if (owner !== undefined && owner !== oldPk) {
        throw new HasuraError(
          `Uniqueness violation. duplicate key value violates unique constraint "${u.constraint}"`,
          'constraint-violation', errorPath);
      }
    }
    if (oldPk !== newPk) this.write(t, oldPk, null);
    this.write(t, newPk, newRow);
    this.unindex(t, oldRow);
    this.index(t, newRow);
  }

  // Deletes a row and, through references with cascade, the rows that point at it.
  deleteCascade(t, row) {
    this.removeRow(t, row);
    for (const ref of t.referencedBy) {
      if (ref.onDelete !== 'cascade') continue;
      const value = row[ref.to];
      if (value === null) continue;
      const child = this.table(ref.table);
      const victims = [...this.data.get(child.name).values()].filter((r) => r[ref.column] === value);
      for (const v of victims) this.deleteCascade(child, v);
    }
  }

  // --- the data file and its journal ---

  // Reads the data file and replays the writes acknowledged after it was last written; false when
  // there is no data file yet. Damage to either stops the start with both files left as they
  // are, but for the journal's last line cut short by a crash: it was never acknowledged.
  readDataFile() {
    if (!this.dataFile) return false;
    this.removeTemporaryFiles();
    const journal = fs.existsSync(this.journalFile) ? fs.readFileSync(this.journalFile) : Buffer.alloc(0);
    if (!fs.existsSync(this.dataFile)) {
      if (journal.length > 0) this.setJournalAside(journal);
      return false;
    }
    let parsed;
    try {
      parsed = JSON.parse(fs.readFileSync(this.dataFile, 'utf8'));
      if (parsed === null || typeof parsed !== 'object' || Array.isArray(parsed)) throw new Error('not a JSON object');
      this.load(parsed.tables || {}, { replace: true, keep: false });
    } catch (e) {
      throw new StartError(`${this.dataFile} cannot be read (${e.message}); it and its journal are left as they are`);
    }
    let at = 0;
    for (let nl = journal.indexOf(10), line = 1; nl >= 0; at = nl + 1, nl = journal.indexOf(10, at), line++) {
      const damaged = (why) => new StartError(`${this.journalFile}, line ${line}, is damaged (${why}); it and `
        + `${this.dataFile} are left as they are: mend or remove that line, or delete both files to start from the seed data`);
      let changes;
      try {
        changes = JSON.parse(journal.toString('utf8', at, nl));
      } catch (e) {
        throw damaged(`not JSON: ${e.message}`);
      }
      const why = this.notChanges(changes);
      if (why) throw damaged(why);
      for (const [name, pk, row] of changes) {
        const rows = this.data.get(name);
        if (row === null) rows.delete(pk);
        else rows.set(pk, row);
      }
    }
    this.rebuildIndexes();
    this.journalSize = at;
    if (at < journal.length) {
      process.stderr.write(`velmora backend: dropped the last line of ${this.journalFile}, cut short `
        + `(${journal.length - at} bytes): a write that was never acknowledged\n`);
      fs.truncateSync(this.journalFile, at);
    }
    return true;
  }

  // A journal past its bound at the start (a kill during a fold, or a burst of writes before one)
  // is folded as a running backend folds it, once the start answers: at once it would rewrite the
  // whole data file before the first answer, which takes about as long again as reading it.
  foldIfDue() {
    if (!this.dataFile || this.running || this.journalSize <= this.journalBound) return null;
    return this.foldLater();
  }

  // The writes of a journal whose data file is gone have no rows to go on, but they were
  // acknowledged: they are moved out of the way of the seed data, never deleted, so that someone
  // can still take them back by hand.
  setJournalAside(journal) {
    const lines = journal.toString('utf8').split('\n').filter((l) => l.length).length;
    const stamp = new Date().toISOString().replace(/[:.]/g, '-');
    let aside = `${this.journalFile}.without-data-file-${stamp}`;
    for (let n = 2; fs.existsSync(aside); n++) aside = `${this.journalFile}.without-data-file-${stamp}-${n}`;
    try {
      fs.renameSync(this.journalFile, aside);
      syncFolder(path.dirname(this.journalFile));
    } catch (e) {
      // Starting from the seed data would empty it.
      throw new StartError(`${this.journalFile} has no data file ${this.dataFile} and cannot be set aside as ${aside} `
        + `(${e.message}); it is left as it is: move it away to start from the seed data`);
    }
    process.stderr.write(`velmora backend: set ${this.journalFile} aside as ${aside} `
      + `(${lines} line${lines === 1 ? '' : 's'} of writes, ${journal.length} bytes): there is no data file `
      + `${this.dataFile} for them to go on; starting from the seed data. Each line is one acknowledged write, `
      + '[table, key, row or null when deleted] per row it changed\n');
  }

  // Why a journal line is not a list of [table, primary key, row or null]; null when it is.
  notChanges(changes) {
    if (!Array.isArray(changes)) return 'not a list of changes';
    for (let i = 0; i < changes.length; i++) {
      const c = changes[i];
      if (!Array.isArray(c) || c.length !== 3) return `change ${i + 1} is not [table, key, row]`;
      const [name, pk, row] = c;
      const t = this.tables.get(name);
      if (!t) return `change ${i + 1} names no table: ${JSON.stringify(name)}`;
      if (typeof pk !== 'string') return `change ${i + 1} has no key`;
      if (row !== null && (typeof row !== 'object' || Array.isArray(row) || row[t.primaryKey] !== pk)) {
        return `change ${i + 1} is no row of ${name} with key ${JSON.stringify(pk)}`;
      }
    }
    return null;
  }

  // What a fold killed on its way left beside the data file: never read, and as large as the data.
  // No other backend uses these files (see lock.js).
  removeTemporaryFiles() {
    const dir = path.dirname(this.dataFile);
    const prefix = `.${path.basename(this.dataFile)}.`;
    let names;
    try {
      names = fs.readdirSync(dir);
    } catch (e) {
      return;
    }
    for (const name of names) {
      if (name.startsWith(prefix) && name.endsWith('.tmp')) fs.rmSync(path.join(dir, name), { force: true });
    }
  }

  // All data into a new data file, written beside it and renamed over it, then an empty journal,
  // at once: the seed data of a first start, and a reset, whose data is small.
  fold() {
    if (!this.dataFile) return;
    this.abandonFold();
    const text = JSON.stringify({ version: 1, tables: this.dump() });
    const dir = path.dirname(this.dataFile);
    fs.mkdirSync(dir, { recursive: true });
    const tmp = path.join(dir, `.${path.basename(this.dataFile)}.${process.pid}.tmp`);
    const fd = fs.openSync(tmp, 'w', 0o600);
    try {
      writeAll(fd, Buffer.from(text));
      fs.fsyncSync(fd);
    } finally {
      fs.closeSync(fd);
    }
    fs.renameSync(tmp, this.dataFile);
    // Replaying the old journal once more over the new file changes nothing, so a crash before
    // the journal is emptied loses nothing either.
    if (this.journalFd === null) this.journalFd = fs.openSync(this.journalFile, 'a', 0o600);
    fs.ftruncateSync(this.journalFd, 0);
    fs.fsyncSync(this.journalFd);
    syncFolder(dir);
    this.journalSize = 0;
  }

  // One line per transaction: [table, primary key, row or null for a deleted row], in order. A
  // line that takes the journal past its bound starts a fold; the journal keeps growing until it
  // is done.
  append(changes) {
    if (!this.dataFile) return;
    const bytes = Buffer.from(`${JSON.stringify(changes)}\n`);
    if (this.journalFd === null) this.journalFd = fs.openSync(this.journalFile, 'a', 0o600);
    try {
      writeAll(this.journalFd, bytes);
      fs.fdatasyncSync(this.journalFd);
    } catch (e) {
      // No piece of an unacknowledged line may stay in front of the next one.
      try { fs.ftruncateSync(this.journalFd, this.journalSize); } catch (ignored) { /* the error below says enough */ }
      throw e;
    }
    this.journalSize += bytes.length;
    if (this.journalSize > this.journalBound && !this.running) this.foldLater();
  }

  // Starts a fold that runs between requests; the data as it is now goes into it.
  foldLater() {
    const run = new Fold(this);
    this.running = run;
    this.folding = run.run().then(() => true, (e) => {
      run.removeFiles();
      if (!run.abandoned) {
        process.stderr.write(`velmora backend: folding ${this.journalFile} into ${this.dataFile} failed (${e.message}); `
          + 'every write stays in the journal, and the next one tries again\n');
      }
      return false;
    }).finally(() => {
      run.closeFiles();
      if (this.running === run) {
        this.running = null;
        this.folding = null;
      }
    });
    return this.folding;
  }

  // Drops the running fold, as a stop or a fold at once does: until its last step the data file
  // and the journal hold every write without it.
  abandonFold() {
    const run = this.running;
    if (!run) return;
    run.abandoned = true;
    run.removeFiles();
    this.running = null;
    this.folding = null;
  }
}

const fsp = {
  open: promisify(fs.open), close: promisify(fs.close), read: promisify(fs.read), write: promisify(fs.write),
  fsync: promisify(fs.fsync), fdatasync: promisify(fs.fdatasync),
};

async function writeAllLater(fd, bytes) {
  for (let done = 0; done < bytes.length;) done += (await fsp.write(fd, bytes, done, bytes.length - done, null)).bytesWritten;
}

async function syncFolderLater(dir) {
  const fd = await fsp.open(dir, 'r');
  try {
    await fsp.fsync(fd);
  } finally {
    await fsp.close(fd);
  }
}

class Abandoned extends Error {}

// A fold while the server runs. It writes the rows as they were when it started into a new data
// file, a slice per turn of the event loop, and renames it over the data file; then it copies the
// journal's lines written since it started into a new journal and renames that over the journal.
// Writes meanwhile go on into the journal as ever. At every moment the files on disk hold every
// acknowledged write: before the first rename the old data file and the whole journal; after it
// the new data file and the whole journal, whose lines before the cut only set rows to what the
// new data file already has; after the second the new data file and the lines since. A kill at
// any moment leaves at most a temporary file, which the next start removes.
class Fold {
  constructor(store) {
    this.store = store;
    this.abandoned = false;
    this.fds = [];
    const n = ++store.folds;
    const dir = path.dirname(store.dataFile);
    this.dir = dir;
    this.dataTemp = path.join(dir, `.${path.basename(store.dataFile)}.${process.pid}.${n}.tmp`);
    this.journalTemp = path.join(dir, `.${path.basename(store.journalFile)}.${process.pid}.${n}.tmp`);
    // Rows are replaced whole, never changed in place, so these lists keep this moment's data
    // whatever is written next; they are the data file and the journal up to the cut.
    this.tables = [...store.data].map(([name, rows]) => [name, [...rows.values()]]);
    this.cut = store.journalSize;
  }

  async step(name) {
    if (this.store.onFoldStep) await this.store.onFoldStep(name);
    if (this.abandoned) throw new Abandoned('abandoned');
  }

  async open(file, flags) {
    const fd = await fsp.open(file, flags, 0o600);
    this.fds.push(fd);
    if (this.abandoned) throw new Abandoned('abandoned');
    return fd;
  }

  async run() {
    const { store } = this;
    // Started within a write's commit: the rest waits until that is over.
    await new Promise((resolve) => setImmediate(resolve));
    await this.step('snapshot');
    // The same text as JSON.stringify of the whole, made row by row into one buffer used again
    // and again: joined strings, or a new buffer for each slice, would be garbage enough for the
    // collector to stop everything now and then over the large heap.
    const out = await this.open(this.dataTemp, 'wx');
    const slice = Buffer.allocUnsafe(store.foldSlice);
    let used = 0;
    const put = async (text) => {
      // A UTF-16 unit takes at most 3 bytes in UTF-8.
      if (used > 0 && used + text.length * 3 > slice.length) {
        await writeAllLater(out, slice.subarray(0, used));
        used = 0;
        await this.step('slice');
      }
      if (text.length * 3 > slice.length) await writeAllLater(out, Buffer.from(text));
      else used += slice.write(text, used);
    };
    await put('{"version":1,"tables":{');
    for (let t = 0; t < this.tables.length; t++) {
      const [name, rows] = this.tables[t];
      await put(`${t ? ',' : ''}${JSON.stringify(name)}:[`);
      for (let i = 0; i < rows.length; i++) {
        if (i) used += slice.write(',', used); // put() leaves room for more than one byte
        await put(JSON.stringify(rows[i]));
      }
      await put(']');
    }
    await put('}}');
    await writeAllLater(out, slice.subarray(0, used));
    this.tables = null;
    await fsp.fsync(out);
    await this.step('written');
    fs.renameSync(this.dataTemp, store.dataFile);
    await syncFolderLater(this.dir);
    await this.step('renamed');

    // The lines since the cut, copied while more may come; the last few at once below, so that
    // no write falls between the copy and the switch to the new journal.
    const from = await this.open(store.journalFile, 'r');
    const to = await this.open(this.journalTemp, 'ax');
    let at = this.cut;
    const buffer = Buffer.alloc(store.foldSlice);
    do {
      while (store.journalSize - at > 0) {
        const { bytesRead } = await fsp.read(from, buffer, 0, Math.min(buffer.length, store.journalSize - at), at);
        if (this.abandoned) throw new Abandoned('abandoned');
        if (bytesRead === 0) throw new Error(`${store.journalFile} is shorter than written`);
        await writeAllLater(to, buffer.subarray(0, bytesRead));
        at += bytesRead;
      }
      await fsp.fdatasync(to);
      await this.step('copied');
    } while (store.journalSize - at > store.foldSlice);
    const rest = Buffer.alloc(store.journalSize - at);
    for (let done = 0; done < rest.length;) {
      const n = fs.readSync(from, rest, done, rest.length - done, at + done);
      if (n === 0) throw new Error(`${store.journalFile} is shorter than written`);
      done += n;
    }
    writeAll(to, rest);
    fs.fdatasyncSync(to);
    fs.renameSync(this.journalTemp, store.journalFile);
    // From here on the next write must go to the new journal, whatever fails below.
    const old = store.journalFd;
    store.journalFd = to;
    store.journalSize -= this.cut;
    this.fds.splice(this.fds.indexOf(to), 1);
    store.running = null;
    store.folding = null;
    try { fs.closeSync(old); } catch (e) { /* the old journal is gone from the folder anyway */ }
    // Before the next write is acknowledged, as a power cut must not bring the old journal back.
    syncFolder(this.dir);
    // After a burst of writes the new journal may be past the bound already: no write need come
    // first for it to shrink again.
    if (store.journalSize > store.journalBound) store.foldLater();
    await this.step('done');
  }

  removeFiles() {
    for (const file of [this.dataTemp, this.journalTemp]) {
      try { fs.rmSync(file, { force: true }); } catch (e) { /* only a temporary file stays */ }
    }
  }

  closeFiles() {
    for (const fd of this.fds.splice(0)) {
      try { fs.closeSync(fd); } catch (e) { /* closed or never open */ }
    }
  }
}

function writeAll(fd, bytes) {
  for (let done = 0; done < bytes.length;) done += fs.writeSync(fd, bytes, done);
}

function syncFolder(dir) {
  const fd = fs.openSync(dir, 'r');
  try {
    fs.fsyncSync(fd);
  } finally {
    fs.closeSync(fd);
  }
}

// Undoes a failed change row by row, and collects a committed one for the journal. A table
// whose rows get deleted or replaced wholesale is kept as it was instead, so that a rollback
// also keeps every row's place.
class Transaction {
  constructor(store) {
    this.store = store;
    this.undo = []; // [table, primary key, row before or undefined]
    this.kept = new Map(); // table -> its rows before the first deletion
    this.changes = [];
    this.replaced = false;
  }

  record(name, rows, pk, row) {
    if (!this.kept.has(name)) {
      if (row === null) this.kept.set(name, new Map(rows)); // undo entries before it still apply
      else this.undo.push([name, pk, rows.get(pk)]);
    }
    if (!this.replaced) this.changes.push([name, pk, row]);
  }

  replaceAll() {
    this.replaced = true;
    for (const [name, rows] of this.store.data) {
      if (!this.kept.has(name)) this.kept.set(name, rows);
      this.store.data.set(name, new Map());
    }
  }

  rollback() {
    const { store } = this;
    for (const [name, rows] of this.kept) store.data.set(name, rows);
    for (let i = this.undo.length - 1; i >= 0; i--) {
      const [name, pk, before] = this.undo[i];
      const kept = this.kept.has(name);
      const t = store.table(name);
      const rows = store.data.get(name);
      if (!kept && rows.has(pk)) store.unindex(t, rows.get(pk));
      if (before === undefined) {
        rows.delete(pk);
      } else {
        rows.set(pk, before);
        if (!kept) store.index(t, before);
      }
    }
    for (const name of this.kept.keys()) store.rebuildIndexes(name);
    this.finish();
  }

  commit(keep = true) {
    try {
      if (keep && this.replaced) this.store.fold();
      else if (keep && this.changes.length) this.store.append(this.changes);
    } catch (e) {
      this.rollback();
      throw e;
    }
    this.finish();
  }

  finish() {
    this.undo = [];
    this.kept.clear();
    this.changes = [];
    if (this.store.txn === this) this.store.txn = null;
  }
}

module.exports = { Store };
