'use strict';
// The one description of the server tables. The GraphQL schema, the fixture loader and the
// constraints are all generated from it, so a new column or table is one line here.
//
// Column notation: "name" is nullable text; ":Boolean" / ":Int" choose another scalar;
// a trailing "!" makes the column NOT NULL; "=value" gives a database default (JSON literal).

const TABLES = [
  {
    name: 'auth',
    columns: ['uuid!', 'company_uuid', 'email!', 'password!', 'type!', 'last_login_in'],
    unique: [{ columns: ['email'], constraint: 'auth_email_key' }],
    relations: [
      { name: 'clients', kind: 'array', table: 'client', from: 'uuid', to: 'auth_uuid' },
      { name: 'users', kind: 'array', table: 'user', from: 'uuid', to: 'auth_uuid' },
      { name: 'companies', kind: 'array', table: 'company', from: 'uuid', to: 'auth_uuid' },
    ],
  },
  {
    name: 'company',
    columns: ['uuid!', 'auth_uuid', 'name', 'email', 'image', 'password', 'last_login_in',
      'offline_mode:Boolean!=false'],
  },
  {
    name: 'user',
    columns: ['uuid!', 'auth_uuid', 'company_uuid', 'role_uuid', 'name', 'email', 'password', 'image',
      'date_of_birth', 'created_in', 'synchronized_in', 'image_synchronized_in', 'last_login_in',
      'information', 'services', 'bank', 'company_infos', 'detail', 'living', 'personal',
      'children', 'document', 'employee_salary', 'allowance', 'commission', 'loan',
      'saturation_deduction', 'other_payment', 'overtime', 'deduction', 'other_services'],
    relations: [{ name: 'company', kind: 'object', table: 'company', from: 'company_uuid', to: 'uuid' }],
    references: [{ column: 'auth_uuid', table: 'auth', to: 'uuid', onDelete: 'cascade' }],
  },
  {
    name: 'client',
    columns: ['uuid!', 'auth_uuid', 'company_uuid', 'name', 'email', 'image', 'password',
      'created_in', 'synchronized_in', 'image_synchronized_in', 'last_login_in'],
    relations: [{ name: 'company', kind: 'object', table: 'company', from: 'company_uuid', to: 'uuid' }],
    references: [{ column: 'auth_uuid', table: 'auth', to: 'uuid', onDelete: 'cascade' }],
  },
  {
    name: 'role',
    columns: ['uuid!', 'company_uuid', 'name', 'created_in', 'synchronized_in', 'permission_map'],
  },
  {
    name: 'customer',
    columns: ['uuid!', 'company_uuid', 'customer_type', 'company_name', 'personal_title',
      'personal_first_name', 'personal_last_name', 'relationship',
      'bundle_customer:Boolean!=false', 'synchronized:Boolean!=false', 'image', 'created_in',
      'synchronized_in', 'image_synchronized_in', 'customer_condition', 'customer_xbill',
      'customer_tax', 'customer_address', 'customer_email', 'customer_phone',
      'customer_social_media', 'customer_note', 'customer_bank', 'customer_contact'],
  },
];

const PRIMARY_KEY = 'uuid';

function parseColumn(spec) {
  const m = /^([a-z_][a-z0-9_]*)(?::([A-Za-z]+))?(!)?(?:=(.*))?$/.exec(spec);
  if (!m) throw new Error(`bad column description: ${spec}`);
  return {
    name: m[1],
    type: m[2] || 'String',
    notNull: Boolean(m[3]),
    default: m[4] === undefined ? null : JSON.parse(m[4]),
  };
}

function describeTables() {
  const tables = new Map();
  for (const t of TABLES) {
    const columns = t.columns.map(parseColumn);
    tables.set(t.name, {
      name: t.name,
      columns,
      column: new Map(columns.map((c) => [c.name, c])),
      primaryKey: PRIMARY_KEY,
      unique: [{ columns: [PRIMARY_KEY], constraint: `${t.name}_pkey` }, ...(t.unique || [])],
      relations: t.relations || [],
      references: t.references || [],
    });
  }
  // Every reference is also known from the referenced side, for cascades.
  for (const t of tables.values()) {
    t.referencedBy = [];
  }
  for (const t of tables.values()) {
    for (const r of t.references) {
      tables.get(r.table).referencedBy.push({ table: t.name, column: r.column, to: r.to, onDelete: r.onDelete });
    }
  }
  return tables;
}

module.exports = { describeTables };
