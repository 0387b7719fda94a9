'use strict';
// The GraphQL schema of the server, generated from the table description in the Hasura v2
// dialect: per table a list query, _by_pk, _aggregate, and insert/update/delete mutations.
const {
  GraphQLSchema, GraphQLObjectType, GraphQLInputObjectType, GraphQLList, GraphQLNonNull,
  GraphQLString, GraphQLBoolean, GraphQLInt, GraphQLEnumType,
} = require('graphql');
const { HasuraError } = require('./errors');
const { LazyList } = require('./answer');

const SCALARS = { String: GraphQLString, Boolean: GraphQLBoolean, Int: GraphQLInt };
const nn = (t) => new GraphQLNonNull(t);
const list = (t) => new GraphQLList(t);

const orderByEnum = new GraphQLEnumType({
  name: 'order_by',
  values: {
    asc: { value: { desc: false, nullsFirst: false } },
    asc_nulls_first: { value: { desc: false, nullsFirst: true } },
    asc_nulls_last: { value: { desc: false, nullsFirst: false } },
    desc: { value: { desc: true, nullsFirst: true } },
    desc_nulls_first: { value: { desc: true, nullsFirst: true } },
    desc_nulls_last: { value: { desc: true, nullsFirst: false } },
  },
});

const comparisonTypes = new Map();
function comparisonType(scalarName) {
  if (comparisonTypes.has(scalarName)) return comparisonTypes.get(scalarName);
  const s = SCALARS[scalarName];
  const fields = {
    _eq: { type: s }, _neq: { type: s }, _gt: { type: s }, _gte: { type: s },
    _lt: { type: s }, _lte: { type: s }, _in: { type: list(nn(s)) }, _nin: { type: list(nn(s)) },
    _is_null: { type: GraphQLBoolean },
  };
  if (scalarName === 'String') {
    Object.assign(fields, { _like: { type: s }, _nlike: { type: s }, _ilike: { type: s }, _nilike: { type: s } });
  }
  const t = new GraphQLInputObjectType({ name: `${scalarName}_comparison_exp`, fields });
  comparisonTypes.set(scalarName, t);
  return t;
}

// ---------------------------------------------------------------- boolean expressions

function likeRegex(pattern, insensitive) {
  let re = '';
  for (let i = 0; i < pattern.length; i++) {
    const ch = pattern[i];
    if (ch === '\\' && i + 1 < pattern.length) {
      re += pattern[++i].replace(/[.*+?^${}()|[\]\\/]/g, '\\$&');
    } else if (ch === '%') re += '[\\s\\S]*';
    else if (ch === '_') re += '[\\s\\S]';
    else re += ch.replace(/[.*+?^${}()|[\]\\/]/g, '\\$&');
  }
  return new RegExp(`^${re}$`, insensitive ? 'iu' : 'u');
}

function cmp(a, b) {
  if (a === b) return 0;
  return a < b ? -1 : 1;
}

// Three-valued logic as in SQL: true, false, or null (unknown).
const and3 = (a, b) => (a === false || b === false ? false : a === null || b === null ? null : true);
const or3 = (a, b) => (a === true || b === true ? true : a === null || b === null ? null : false);
const not3 = (a) => (a === null ? null : !a);

// The conjunction of compiled tests; one test alone is its own conjunction (and3(true, x) is x),
// which spares a list of 100,000 rows a call and a reduction per row.
function allOf(tests) {
  if (tests.length === 1) return tests[0];
  return (row) => tests.reduce((acc, t) => and3(acc, t(row)), true);
}

function nullValue(typeName, path) {
  return new HasuraError(`unexpected null value for type "${typeName}"`, 'validation-failed', path);
}

function compileComparison(column, exp, path) {
  const typeName = column.type;
  if (exp === null) throw nullValue(`${typeName}_comparison_exp`, path);
  const tests = [];
  for (const [op, value] of Object.entries(exp)) {
    if (value === undefined) continue;
    if (value === null) throw nullValue(op === '_in' || op === '_nin' ? `[${typeName}!]` : op === '_is_null' ? 'Boolean' : typeName, `${path}.${op}`);
    const name = column.name;
    switch (op) {
      case '_eq': tests.push((r) => (r[name] === null ? null : r[name] === value)); break;
      case '_neq': tests.push((r) => (r[name] === null ? null : r[name] !== value)); break;
      case '_gt': tests.push((r) => (r[name] === null ? null : cmp(r[name], value) > 0)); break;
      case '_gte': tests.push((r) => (r[name] === null ? null : cmp(r[name], value) >= 0)); break;
      case '_lt': tests.push((r) => (r[name] === null ? null : cmp(r[name], value) < 0)); break;
      case '_lte': tests.push((r) => (r[name] === null ? null : cmp(r[name], value) <= 0)); break;
      case '_in': { const set = new Set(value); tests.push((r) => (r[name] === null ? (set.size ? null : false) : set.has(r[name]))); break; }
      case '_nin': { const set = new Set(value); tests.push((r) => (r[name] === null ? (set.size ? null : true) : !set.has(r[name]))); break; }
      case '_is_null': tests.push((r) => (r[name] === null) === value); break;
      case '_like': case '_nlike': case '_ilike': case '_nilike': {
        const re = likeRegex(value, op.includes('ilike'));
        const negate = op.startsWith('_n');
        tests.push((r) => (r[name] === null ? null : re.test(r[name]) !== negate));
        break;
      }
      default: throw new HasuraError(`unknown operator ${op}`, 'validation-failed', `${path}.${op}`);
    }
  }
  return allOf(tests);
}

// Compiles a where-expression into a predicate; null operands are refused before any row is read.
function compileBoolExp(ctx, table, exp, path) {
  if (exp === null) throw nullValue(`${table.name}_bool_exp`, path);
  const tests = [];
  for (const [key, value] of Object.entries(exp)) {
    if (value === undefined) continue;
    const here = `${path}.${key}`;
    if (key === '_and' || key === '_or') {
      if (value === null) throw nullValue(`[${table.name}_bool_exp!]`, here);
      const parts = value.map((v, i) => compileBoolExp(ctx, table, v, `${here}[${i}]`));
      tests.push(key === '_and'
        ? (r) => parts.reduce((acc, p) => and3(acc, p(r)), true)
        : (r) => parts.reduce((acc, p) => or3(acc, p(r)), false));
    } else if (key === '_not') {
      const inner = compileBoolExp(ctx, table, value, here);
      tests.push((r) => not3(inner(r)));
    } else if (table.column.has(key)) {
      tests.push(compileComparison(table.column.get(key), value, here));
    } else {
      const rel = table.relations.find((x) => x.name === key);
      const target = ctx.store.table(rel.table);
      const inner = compileBoolExp(ctx, target, value, here);
      tests.push((r) => {
        if (r[rel.from] === null) return false;
        for (const other of ctx.store.rows(target.name)) {
          if (other[rel.to] === r[rel.from] && inner(other) === true) return true;
        }
        return false;
      });
    }
  }
  return allOf(tests);
}

function compileOrderBy(ctx, table, orderBy) {
  const keys = [];
  const collect = (t, spec, getRow) => {
    for (const [key, dir] of Object.entries(spec)) {
      if (dir === undefined || dir === null) continue;
      if (t.column.has(key)) {
        keys.push({ get: (r) => { const x = getRow(r); return x ? x[key] : null; }, ...dir });
      } else {
        const rel = t.relations.find((x) => x.name === key);
        const target = ctx.store.table(rel.table);
        collect(target, dir, (r) => {
          const x = getRow(r);
          if (!x || x[rel.from] === null) return null;
          for (const other of ctx.store.rows(target.name)) if (other[rel.to] === x[rel.from]) return other;
          return null;
        });
      }
    }
  };
  for (const spec of orderBy || []) collect(table, spec, (r) => r);
  if (!keys.length) return null;
  return (a, b) => {
    for (const k of keys) {
      const x = k.get(a);
      const y = k.get(b);
      if (x === y) continue;
      if (x === null) return k.nullsFirst ? -1 : 1;
      if (y === null) return k.nullsFirst ? 1 : -1;
      const c = cmp(x, y);
      if (c !== 0) return k.desc ? -c : c;
    }
    return 0;
  };
}

function argPath(info, arg) {
  return `$.selectionSet.${info.path.key}.args.${arg}`;
}

// What a select reads, checked and compiled before any row is: where, order_by, offset, limit.
function selection(ctx, table, args, info) {
  const test = args.where !== undefined && args.where !== null
    ? compileBoolExp(ctx, table, args.where, argPath(info, 'where')) : null;
  const order = compileOrderBy(ctx, table, args.order_by);
  const offset = args.offset || 0;
  if (offset < 0) throw new HasuraError('unexpected negative value', 'validation-failed', argPath(info, 'offset'));
  if (args.limit !== undefined && args.limit !== null && args.limit < 0) {
    throw new HasuraError('unexpected negative value', 'validation-failed', argPath(info, 'limit'));
  }
  const end = args.limit === undefined || args.limit === null ? undefined : offset + args.limit;
  return { test, order, offset, end };
}

// `rows` is a list or an iterator of the table's rows.
function pick(rows, { test, order, offset, end }) {
  let out;
  if (test) {
    out = [];
    for (const r of rows) if (test(r) === true) out.push(r);
  } else {
    out = Array.isArray(rows) ? rows : [...rows];
  }
  if (order) out = [...out].sort(order);
  return out.slice(offset, end);
}

function select(ctx, table, rows, args, info) {
  return pick(rows, selection(ctx, table, args, info));
}

// The same rows as pick's, unsorted, each tested only when it is asked for.
function* pickLazily(rows, { test, offset, end }) {
  let index = 0;
  for (const r of rows) {
    if (test && test(r) !== true) continue;
    if (end !== undefined && index >= end) return;
    if (index++ >= offset) yield r;
  }
}

// A list of plain columns at the top of a query over a long table is not completed by the
// executor, which would take seconds for 100,000 rows in one go: it answers an empty list there,
// and the rows are picked and made into their JSON texts one at a time as the answer is written,
// in slices between which other requests are served. The query reads the table as it was when
// it came (rows are never changed in place); each value goes through its scalar's serialisation,
// as in the executor.
const LONG_TABLE = 256;

function plainColumns(table, fieldNode) {
  const fields = [];
  const keys = new Set();
  for (const sel of fieldNode.selectionSet.selections) {
    if (sel.kind !== 'Field' || sel.selectionSet || (sel.directives && sel.directives.length)) return null;
    const name = sel.name.value;
    const column = name === '__typename' ? null : table.column.get(name);
    if (column === undefined) return null;
    const key = sel.alias ? sel.alias.value : name;
    if (keys.has(key)) return null; // merged by the executor; not worth repeating here
    keys.add(key);
    fields.push([key, column]);
  }
  return fields;
}

// Each row's JSON text as JSON.stringify would make it from the executor's object, with less
// garbage on the way.
function rowText(table, fields) {
  const heads = fields.map(([key], i) => `${i ? ',' : '{'}${JSON.stringify(key)}:`);
  const typename = JSON.stringify(table.name);
  const value = (c, row) => {
    if (c === null) return typename;
    const v = row[c.name];
    return JSON.stringify(v === null || v === undefined ? null : SCALARS[c.type].serialize(v));
  };
  return (row) => {
    let s = '';
    for (let i = 0; i < fields.length; i++) s += heads[i] + value(fields[i][1], row);
    return `${s}}`;
  };
}

function selectList(ctx, table, args, info) {
  const rows = ctx.store.data.get(table.name);
  const fields = ctx.lists && rows.size > LONG_TABLE && info.path.prev === undefined && info.fieldNodes.length === 1
    ? plainColumns(table, info.fieldNodes[0]) : null;
  if (!fields) return select(ctx, table, rows.values(), args, info);
  const s = selection(ctx, table, args, info);
  const read = [...rows.values()];
  const picked = s.order ? pick(read, s) : pickLazily(read, s);
  const text = rowText(table, fields);
  ctx.lists.set(info.path.key, new LazyList((function* texts() {
    for (const r of picked) yield text(r);
  }())));
  return [];
}

// ---------------------------------------------------------------- schema

function buildSchema(store) {
  const tables = store.tables;
  const types = new Map();
  const typeOf = (name) => types.get(name);

  const selectArgs = (name) => ({
    where: { type: typeOf(name).boolExp },
    limit: { type: GraphQLInt },
    offset: { type: GraphQLInt },
    order_by: { type: list(nn(typeOf(name).orderBy)) },
  });

  // Mutations stop at the first failure; later fields of the same request are not run.
  const guard = (ctx) => {
    if (ctx.failed) throw new HasuraError('skipped after an earlier failure', 'skipped');
  };
  const mutate = (fn) => (src, args, ctx, info) => {
    guard(ctx);
    try {
      return fn(args, ctx, info);
    } catch (e) {
      ctx.failed = true;
      throw e;
    }
  };

  for (const t of tables.values()) {
    const entry = {};
    types.set(t.name, entry);
    entry.boolExp = new GraphQLInputObjectType({
      name: `${t.name}_bool_exp`,
      fields: () => {
        const f = {
          _and: { type: list(nn(entry.boolExp)) },
          _or: { type: list(nn(entry.boolExp)) },
          _not: { type: entry.boolExp },
        };
        for (const c of t.columns) f[c.name] = { type: comparisonType(c.type) };
        for (const r of t.relations) f[r.name] = { type: typeOf(r.table).boolExp };
        return f;
      },
    });
    entry.orderBy = new GraphQLInputObjectType({
      name: `${t.name}_order_by`,
      fields: () => {
        const f = {};
        for (const c of t.columns) f[c.name] = { type: orderByEnum };
        for (const r of t.relations) if (r.kind === 'object') f[r.name] = { type: typeOf(r.table).orderBy };
        return f;
      },
    });
    const inputFields = () => Object.fromEntries(t.columns.map((c) => [c.name, { type: SCALARS[c.type] }]));
    entry.insertInput = new GraphQLInputObjectType({ name: `${t.name}_insert_input`, fields: inputFields });
    entry.setInput = new GraphQLInputObjectType({ name: `${t.name}_set_input`, fields: inputFields });
    entry.pkInput = new GraphQLInputObjectType({
      name: `${t.name}_pk_columns_input`,
      fields: { [t.primaryKey]: { type: nn(GraphQLString) } },
    });
    entry.object = new GraphQLObjectType({
      name: t.name,
      fields: () => {
        const f = {};
        for (const c of t.columns) {
          const s = SCALARS[c.type];
          f[c.name] = { type: c.notNull ? nn(s) : s };
        }
        for (const r of t.relations) {
          const target = tables.get(r.table);
          const related = (src) => (src[r.from] === null ? []
            : [...store.rows(target.name)].filter((x) => x[r.to] === src[r.from]));
          if (r.kind === 'array') {
            f[r.name] = {
              type: nn(list(nn(typeOf(r.table).object))),
              args: selectArgs(r.table),
              resolve: (src, args, ctx, info) => select(ctx, target, related(src), args, info),
            };
          } else {
            f[r.name] = {
              type: typeOf(r.table).object,
              resolve: (src) => related(src)[0] || null,
            };
          }
        }
        return f;
      },
    });
    entry.mutationResponse = new GraphQLObjectType({
      name: `${t.name}_mutation_response`,
      fields: () => ({
        affected_rows: { type: nn(GraphQLInt) },
        returning: { type: nn(list(nn(entry.object))) },
      }),
    });
    entry.aggregate = new GraphQLObjectType({
      name: `${t.name}_aggregate`,
      fields: () => ({
        aggregate: {
          type: new GraphQLObjectType({
            name: `${t.name}_aggregate_fields`,
            fields: { count: { type: nn(GraphQLInt) } },
          }),
          resolve: (rows) => ({ count: rows.length }),
        },
        nodes: { type: nn(list(nn(entry.object))), resolve: (rows) => rows },
      }),
    });
  }

  const queryFields = {};
  const mutationFields = {};
  for (const t of tables.values()) {
    const e = typeOf(t.name);
    const pk = t.primaryKey;
    queryFields[t.name] = {
      type: nn(list(nn(e.object))),
      args: selectArgs(t.name),
      resolve: (src, args, ctx, info) => selectList(ctx, t, args, info),
    };
    queryFields[`${t.name}_by_pk`] = {
      type: e.object,
      args: { [pk]: { type: nn(GraphQLString) } },
      resolve: (src, args) => store.get(t.name, args[pk]),
    };
    queryFields[`${t.name}_aggregate`] = {
      type: nn(e.aggregate),
      args: selectArgs(t.name),
      resolve: (src, args, ctx, info) => select(ctx, t, [...store.rows(t.name)], args, info),
    };

    const insert = (objects, ctx, errorPath) => {
      return objects.map((o) => {
        const row = store.makeRow(t, o);
        store.addRow(t, row, errorPath);
        return row;
      });
    };
    const update = (rows, set, ctx, errorPath) => {
      return rows.map((old) => {
        const row = { ...old };
        for (const [k, v] of Object.entries(set)) if (v !== undefined) row[k] = v;
        store.replaceRow(t, old, row, errorPath);
        return row;
      });
    };
    const requireSet = (args, info) => {
      if (args._set === undefined || args._set === null) {
        throw new HasuraError('at least any one of _set, _inc, _append, _prepend, _delete_key, _delete_elem, _delete_at_path is expected',
          'validation-failed', `$.selectionSet.${info.path.key}.args`);
      }
    };
    const remove = (rows, ctx) => {
      for (const r of rows) {
        if (store.get(t.name, r[pk]) === r) store.deleteCascade(t, r);
      }
      return rows;
    };

    mutationFields[`insert_${t.name}`] = {
      type: e.mutationResponse,
      args: { objects: { type: nn(list(nn(e.insertInput))) } },
      resolve: mutate((args, ctx, info) => {
        const rows = insert(args.objects, ctx, argPath(info, 'objects'));
        return { affected_rows: rows.length, returning: rows };
      }),
    };
    mutationFields[`insert_${t.name}_one`] = {
      type: e.object,
      args: { object: { type: nn(e.insertInput) } },
      resolve: mutate((args, ctx, info) => insert([args.object], ctx, argPath(info, 'object'))[0]),
    };
    mutationFields[`update_${t.name}`] = {
      type: e.mutationResponse,
      args: { where: { type: nn(e.boolExp) }, _set: { type: e.setInput } },
      resolve: mutate((args, ctx, info) => {
        requireSet(args, info);
        const targets = select(ctx, t, [...store.rows(t.name)], { where: args.where }, info);
        const rows = update(targets, args._set, ctx, argPath(info, '_set'));
        return { affected_rows: rows.length, returning: rows };
      }),
    };
    mutationFields[`update_${t.name}_by_pk`] = {
      type: e.object,
      args: { pk_columns: { type: nn(e.pkInput) }, _set: { type: e.setInput } },
      resolve: mutate((args, ctx, info) => {
        requireSet(args, info);
        const old = store.get(t.name, args.pk_columns[pk]);
        return old ? update([old], args._set, ctx, argPath(info, '_set'))[0] : null;
      }),
    };
    mutationFields[`delete_${t.name}`] = {
      type: e.mutationResponse,
      args: { where: { type: nn(e.boolExp) } },
      resolve: mutate((args, ctx, info) => {
        const rows = remove(select(ctx, t, [...store.rows(t.name)], { where: args.where }, info), ctx);
        return { affected_rows: rows.length, returning: rows };
      }),
    };
    mutationFields[`delete_${t.name}_by_pk`] = {
      type: e.object,
      args: { [pk]: { type: nn(GraphQLString) } },
      resolve: mutate((args, ctx) => {
        const row = store.get(t.name, args[pk]);
        return row ? remove([row], ctx)[0] : null;
      }),
    };
  }

  return new GraphQLSchema({
    query: new GraphQLObjectType({ name: 'query_root', fields: queryFields }),
    mutation: new GraphQLObjectType({ name: 'mutation_root', fields: mutationFields }),
  });
}

module.exports = { buildSchema };
