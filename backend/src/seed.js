'use strict';
// Demo data for the run command: one company account with a few roles, users, clients and
// customers. Ids are fixed so a reset gives the same rows; passwords are enciphered with the
// cipher key text the backend was started with, exactly as Velmora writes them.
const crypto = require('crypto');
const { encrypt } = require('./cipher');

const DEMO_EMAIL = 'demo@velmora.test';
const DEMO_PASSWORD = 'velmora-demo';

// A stable version-4-shaped UUID for a name.
function id(prefix, name) {
  const h = crypto.createHash('sha256').update(prefix + name).digest('hex').split('');
  h[12] = '4';
  h[16] = '89ab'[parseInt(h[16], 16) % 4];
  const s = h.join('');
  return `${prefix}${s.slice(0, 8)}-${s.slice(8, 12)}-${s.slice(12, 16)}-${s.slice(16, 20)}-${s.slice(20, 32)}`;
}

function staffModule(user) {
  const group = (name, flags, value = false) => ({ name, ...Object.fromEntries(flags.map((f) => [f, value])) });
  const crud = ['manage', 'create', 'edit', 'delete'];
  return {
    description: 'Assign General Permission to Roles',
    user: { name: 'User', manage: user.manage, create: user.create, edit: user.edit, view: user.view, delete: user.delete },
    role: group('Role', crud),
    client: group('Client', crud),
    product: group('Product & Service', crud),
    unit: group('Constant Unit', crud),
    tax: group('Constant Tax', crud),
    category: group('Constant Category', crud),
    settings: group('Company Settings', ['manage']),
    language: { name: 'Language' },
    permission: group('Permission', crud),
  };
}

function permissionMap(staff) {
  return JSON.stringify({ staff, crm: null, project: null, hrm: null, account: null });
}

function demoSeed(keyText) {
  const company = id('company_', 'demo-company');
  const companyAuth = id('auth_', 'demo-company');
  const t = (day, time = '09:00:00.000') => `2024-03-${String(day).padStart(2, '0')}T${time}`;
  const tables = { auth: [], company: [], user: [], client: [], role: [], customer: [] };

  tables.auth.push({ uuid: companyAuth, company_uuid: company, email: DEMO_EMAIL,
    password: encrypt(keyText, DEMO_PASSWORD), type: 'company', last_login_in: null });
  tables.company.push({ uuid: company, auth_uuid: companyAuth, name: 'Velmora Demo Ltd.', email: DEMO_EMAIL,
    image: null, password: encrypt(keyText, DEMO_PASSWORD), last_login_in: null, offline_mode: false });

  const roles = [
    ['Administrator', staffModule({ manage: true, create: true, edit: true, view: true, delete: true })],
    ['Team Lead', staffModule({ manage: false, create: false, edit: true, view: true, delete: false })],
    ['Trainee', null],
  ];
  for (const [i, [name, staff]] of roles.entries()) {
    tables.role.push({ uuid: id('role_', name), company_uuid: company, name, created_in: t(1 + i),
      synchronized_in: t(1 + i), permission_map: permissionMap(staff) });
  }

  const users = [
    ['Anna Berger', 'anna.berger@velmora.test', 'Administrator', '1988-05-14'],
    ['Jonas Keller', 'jonas.keller@velmora.test', 'Team Lead', '1992-11-02'],
    ['Mia Novak', 'mia.novak@velmora.test', 'Trainee', '1999-02-21'],
  ];
  const emptyLists = Object.fromEntries(['children', 'document', 'employee_salary', 'allowance', 'commission',
    'loan', 'saturation_deduction', 'other_payment', 'overtime', 'deduction', 'other_services'].map((k) => [k, '[]']));
  for (const [i, [name, email, role, birth]] of users.entries()) {
    const auth = id('auth_', email);
    const password = `VEL_${1201 + i * 1111}_mora`;
    tables.auth.push({ uuid: auth, company_uuid: company, email, password: encrypt(keyText, password), type: 'user', last_login_in: null });
    tables.user.push({
      uuid: id('user_', email), auth_uuid: auth, company_uuid: company, role_uuid: id('role_', role), name, email,
      password: encrypt(keyText, password), image: null, date_of_birth: `${birth}T00:00:00.000`,
      created_in: t(5 + i), synchronized_in: t(5 + i), image_synchronized_in: t(5 + i), last_login_in: null,
      information: null, services: null, bank: null, company_infos: null, detail: null, living: null, personal: null,
      ...emptyLists,
    });
  }

  const clients = [
    ['Northwind Traders', 'contact@northwind.test'],
    ['Bluebird Studio', 'hello@bluebird.test'],
  ];
  for (const [i, [name, email]] of clients.entries()) {
    const auth = id('auth_', email);
    const password = `VEL_${4501 + i * 1111}_mora`;
    tables.auth.push({ uuid: auth, company_uuid: company, email, password: encrypt(keyText, password), type: 'client', last_login_in: null });
    tables.client.push({ uuid: id('client_', email), auth_uuid: auth, company_uuid: company, name, email,
      image: null, password: encrypt(keyText, password), created_in: t(10 + i), synchronized_in: t(10 + i),
      image_synchronized_in: t(10 + i), last_login_in: null });
  }

  const customers = [
    { type: 'Person', title: 'Ms.', first: 'Clara', last: 'Hoffmann', email: 'clara.hoffmann@example.test', city: 'Hamburg' },
    { type: 'Person', title: 'Mr.', first: 'Lukas', last: 'Brandt', email: 'lukas.brandt@example.test', city: 'Leipzig' },
    { type: 'Company', company: 'Alpenblick Hotels AG', email: 'office@alpenblick.test', city: 'Innsbruck' },
  ];
  for (const [i, c] of customers.entries()) {
    const uuid = id('cus_', c.email);
    const stamp = t(15 + i);
    tables.customer.push({
      uuid, company_uuid: company, customer_type: c.type, company_name: c.company || null,
      personal_title: c.title || null, personal_first_name: c.first || null, personal_last_name: c.last || null,
      relationship: 'Customer', bundle_customer: false, synchronized: false, image: null,
      created_in: stamp, synchronized_in: stamp, image_synchronized_in: stamp,
      customer_condition: null, customer_xbill: null, customer_tax: null,
      customer_address: JSON.stringify([{ uuid: id('cus_address_', c.email), address_type: 'Billing address',
        customer_uuid: uuid, additional_address: null, street_name: 'Hauptstrasse', house_number: String(10 + i),
        post_code: String(20095 + i * 1000), city: c.city, country: c.type === 'Company' ? 'Austria' : 'Germany',
        synchronized_in: stamp }]),
      customer_email: JSON.stringify([{ uuid: id('cus_email_', c.email), customer_uuid: uuid, email: c.email,
        type: 'Work', synchronized_in: stamp }]),
      customer_phone: '[]', customer_social_media: '[]', customer_note: '[]', customer_bank: '[]', customer_contact: '[]',
    });
  }
  return tables;
}

module.exports = { demoSeed, DEMO_EMAIL, DEMO_PASSWORD };
