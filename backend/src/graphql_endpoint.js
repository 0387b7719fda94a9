'use strict';
// POST /v1/graphql: admin-secret check, request decoding and the server's error forms.
const crypto = require('crypto');
const {
  parse, validate, execute, getOperationAST, GraphQLError, specifiedRules, NoUnusedVariablesRule,
} = require('graphql');

// The server accepts declared variables that the document does not use.
const RULES = specifiedRules.filter((r) => r !== NoUnusedVariablesRule);
const { HasuraError } = require('./errors');

function secretMatches(given, expected) {
  const a = Buffer.from(String(given));
  const b = Buffer.from(String(expected));
  return a.length === b.length && crypto.timingSafeEqual(a, b);
}

// What the request log may say about the secret: never its value.
function secretState(headers, expected) {
  const given = headers['x-hasura-admin-secret'] ?? headers['x-hasura-access-key'];
  if (given === undefined) return 'missing';
  return secretMatches(given, expected) ? 'matched' : 'wrong';
}

function errorsOnly(error) {
  return { errors: [error instanceof HasuraError ? error.toJSON() : error] };
}

function toHasuraError(e) {
  if (e instanceof HasuraError) return e;
  if (e instanceof GraphQLError && e.originalError instanceof HasuraError) return e.originalError;
  if (e instanceof GraphQLError && !e.originalError) return new HasuraError(e.message, 'validation-failed', '$');
  const inner = e && e.originalError ? e.originalError : e;
  return new HasuraError(inner && inner.message ? inner.message : String(inner), 'unexpected', '$');
}

// Handles one decoded request; returns [httpStatus, jsonObject].
function handleGraphql(schema, store, adminSecret, headers, bodyText) {
  const state = secretState(headers, adminSecret);
  if (state === 'missing') {
    return [200, errorsOnly(new HasuraError('x-hasura-admin-secret/x-hasura-access-key required, but not found', 'access-denied'))];
  }
  if (state === 'wrong') {
    return [200, errorsOnly(new HasuraError('invalid x-hasura-admin-secret/x-hasura-access-key', 'access-denied'))];
  }

  let body;
  try {
    body = JSON.parse(bodyText);
  } catch (e) {
    return [400, { path: '$', error: `Error in $: ${e.message}`, code: 'invalid-json' }];
  }
  if (body === null || typeof body !== 'object' || Array.isArray(body)) {
    return [200, errorsOnly(new HasuraError('expected an object for the request body', 'parse-failed'))];
  }
  if (typeof body.query !== 'string') {
    return [200, errorsOnly(new HasuraError('key "query" not found', 'parse-failed'))];
  }
  const variables = body.variables === undefined || body.variables === null ? {} : body.variables;
  if (typeof variables !== 'object' || Array.isArray(variables)) {
    return [200, errorsOnly(new HasuraError('expected an object for variables', 'parse-failed', '$.variables'))];
  }
  const operationName = typeof body.operationName === 'string' ? body.operationName : undefined;

  let document;
  try {
    document = parse(body.query);
  } catch (e) {
    return [200, errorsOnly(new HasuraError('not a valid graphql query', 'validation-failed', '$.query'))];
  }
  const invalid = validate(schema, document, RULES);
  if (invalid.length) return [200, errorsOnly(toHasuraError(invalid[0]))];

  const operation = getOperationAST(document, operationName);
  if (!operation) {
    return [200, errorsOnly(new HasuraError('exactly one operation has to be present in the document when operationName is not specified', 'validation-failed'))];
  }
  if (operation.operation === 'subscription') {
    return [200, errorsOnly(new HasuraError('subscriptions are not served over HTTP', 'validation-failed'))];
  }

  // The server takes an absent nullable variable as null, and refuses variables nobody declared.
  const declared = new Set();
  const values = { ...variables };
  for (const def of operation.variableDefinitions || []) {
    const name = def.variable.name.value;
    declared.add(name);
    if (!(name in values) && !def.defaultValue && def.type.kind !== 'NonNullType') values[name] = null;
  }
  const unexpected = Object.keys(variables).filter((k) => !declared.has(k));
  if (unexpected.length) {
    return [200, errorsOnly(new HasuraError(`unexpected variables in variableValues: ${unexpected.join(', ')}`, 'validation-failed'))];
  }

  const isMutation = operation.operation === 'mutation';
  // A query's long lists are left to be made as its answer is written (see the schema).
  const ctx = { store, txn: store.begin(), failed: false, lists: isMutation ? null : new Map() };
  let result;
  try {
    result = execute({ schema, document, variableValues: values, operationName, contextValue: ctx });
  } catch (e) {
    ctx.txn.rollback();
    return [200, errorsOnly(toHasuraError(e))];
  }
  if (result.errors && result.errors.length) {
    ctx.txn.rollback();
    const first = result.errors.find((e) => !(e.originalError instanceof HasuraError && e.originalError.code === 'skipped'))
      || result.errors[0];
    return [200, errorsOnly(toHasuraError(first))];
  }
  if (isMutation) ctx.txn.commit();
  else for (const [key, rows] of ctx.lists) result.data[key] = rows;
  return [200, { data: result.data }];
}

module.exports = { handleGraphql, secretState };
