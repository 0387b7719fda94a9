'use strict';
// In-memory tables with the constraints of the table description: primary key, unique keys,
// NOT NULL columns and cascading deletes. Changes run in transactions that roll back whole.
const fs = require('fs');
const path = require('path');
const { HasuraError } = require('./errors');

class Store {
  constructor(tables, dataFile = null) {
    this.tables = tables;
    this.dataFile = dataFile;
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
    return new Transaction(this);
  }

  // Replaces all data (seed, reset) or merges rows into it (fixtures).
  load(tablesJson, { replace }) {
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
        for (const t of this.tables.values()) txn.touch(t.name), this.data.get(t.name).clear();
        this.rebuildIndexes();
      }
      for (const [name, rows] of staged) {
        const t = this.tables.get(name);
        txn.touch(name);
        for (const row of rows) {
          const existing = this.get(name, row[t.primaryKey]);
          if (existing) this.removeRow(t, existing);
          this.addRow(t, row, `$.${name}`);
        }
      }
      txn.commit();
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

  // --- low-level row changes, always inside a transaction that touched the table ---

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
    for (const u of t.unique) {
      const key = this.uniqueKey(u, row);
      if (key !== null) this.indexes.get(u.constraint).set(key, row[t.primaryKey]);
    }
    this.data.get(t.name).set(row[t.primaryKey], row);
  }

  removeRow(t, row) {
    for (const u of t.unique) {
      const key = this.uniqueKey(u, row);
      if (key !== null) this.indexes.get(u.constraint).delete(key);
    }
    this.data.get(t.name).delete(row[t.primaryKey]);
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
    for (const u of t.unique) {
      const key = this.uniqueKey(u, oldRow);
      if (key !== null) this.indexes.get(u.constraint).delete(key);
    }
    for (const u of t.unique) {
      const key = this.uniqueKey(u, newRow);
      if (key !== null) this.indexes.get(u.constraint).set(key, newPk);
    }
    const rows = this.data.get(t.name);
    if (oldPk === newPk) {
      rows.set(newPk, newRow); // keeps the row's place
    } else {
      rows.delete(oldPk);
      rows.set(newPk, newRow);
    }
  }

  // Deletes a row and, through references with cascade, the rows that point at it.
  deleteCascade(txn, t, row) {
    txn.touch(t.name);
    this.removeRow(t, row);
    for (const ref of t.referencedBy) {
      if (ref.onDelete !== 'cascade') continue;
      const value = row[ref.to];
      if (value === null) continue;
      const child = this.table(ref.table);
      const victims = [...this.data.get(child.name).values()].filter((r) => r[ref.column] === value);
      for (const v of victims) this.deleteCascade(txn, child, v);
    }
  }

  save() {
    if (!this.dataFile) return;
    const text = JSON.stringify({ version: 1, tables: this.dump() });
    const dir = path.dirname(this.dataFile);
    fs.mkdirSync(dir, { recursive: true });
    const tmp = path.join(dir, `.${path.basename(this.dataFile)}.${process.pid}.tmp`);
    const fd = fs.openSync(tmp, 'w', 0o600);
    try {
      fs.writeSync(fd, text);
      fs.fsyncSync(fd);
    } finally {
      fs.closeSync(fd);
    }
    fs.renameSync(tmp, this.dataFile);
  }

  readDataFile() {
    if (!this.dataFile || !fs.existsSync(this.dataFile)) return false;
    const parsed = JSON.parse(fs.readFileSync(this.dataFile, 'utf8'));
    this.load(parsed.tables || {}, { replace: true });
    return true;
  }
}

// Remembers the tables a change touched, so a failure anywhere restores them whole.
class Transaction {
  constructor(store) {
    this.store = store;
    this.saved = new Map();
    this.changed = false;
  }

  touch(name) {
    this.changed = true;
    if (!this.saved.has(name)) this.saved.set(name, new Map(this.store.data.get(name)));
  }

  rollback() {
    for (const [name, rows] of this.saved) {
      this.store.data.set(name, rows);
      this.store.rebuildIndexes(name);
    }
    this.saved.clear();
  }

  commit() {
    const changed = this.changed;
    this.saved.clear();
    if (changed) this.store.save();
  }
}

module.exports = { Store };
