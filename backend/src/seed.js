'use strict';
// Demo data for the run command: two company accounts (the second with offline mode on), each
// with a few roles, users (each an employee with HR parts and payroll items of every kind),
// clients and customers. Ids are fixed so a reset
// gives the same rows; passwords are enciphered with the cipher key text the backend was started
// with, exactly as Velmora writes them.
const crypto = require('crypto');
const { encrypt } = require('./cipher');

const DEMO_EMAIL = 'demo@velmora.test';
const DEMO_PASSWORD = 'velmora-demo';
// The second company's account: offline mode on.
const OFFLINE_EMAIL = 'offline@velmora.test';
const OFFLINE_PASSWORD = 'velmora-offline';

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

// The HR parts and payroll lists of the demo employees, in the JSON shapes Velmora reads and
// writes: every key present (null when empty), dates as local ISO-8601 text with milliseconds,
// drop-down values as their option texts "1" or "2", amounts as typed. Each part and list travels
// as JSON text in its user column.
const day = (date) => `${date}T00:00:00.000`;

// Payroll item maps with their keys in stored order; ids are millisecond texts, unique within
// their list.
const itemKeys = {
  employee_salary: ['type', 'salary'],
  allowance: ['title', 'option', 'type', 'amount'],
  commission: ['title', 'type', 'amount'],
  loan: ['title', 'option', 'type', 'amount', 'start', 'end', 'reason'],
  saturation_deduction: ['option', 'title', 'type', 'amount'],
  other_payment: ['title', 'type', 'amount'],
  overtime: ['title', 'days', 'hours', 'rate'],
  deduction: ['name', 'number', 'unit', 'stay', 'breakfast', 'lunch', 'dinner', 'private'],
  other_services: ['name', 'private', 'unit', 'amount'],
};

const staffRecords = [
  {
    personal: { name: 'Anna Berger', birth: day('1988-05-14'), phone: '+41 79 412 55 10', gender: 'Female',
      email: 'anna.berger@velmora.test' },
    living: { street: 'Bahnhofstrasse', number: '42', code: '8001', city: 'Zürich', nationality: 'Swiss',
      permittion: '1' },
    information: { insurance: '756.1234.5678.97', status: '2', color: 'ff4caf50', password: 'Berger#Payroll24' },
    company_infos: { branch: '1', departament: '1', designation: '2', joining: day('2019-04-01'), leaving: null,
      uuid: null },
    detail: { relationship: '1', format: '1', percent: '100', month: '173', day: '8.4', vacation: '25',
      gross: '7.200,00', unit: '1', income: '1', payment: '2' },
    bank: { name: 'Anna Berger', number: '1100-4589.201', bank: 'Zürcher Kantonalbank', code: '700',
      iban: 'CH93 0070 0110 0045 8920 1', bic: 'ZKBKCHZZ80A' },
    services: { ahv: '5.3', ahv_unit: '1', bvg: '7.5', bvg_unit: '1', nbu: '1.2', nbu_unit: '1', taxes: '0',
      taxes_unit: '2' },
    children: [{ name: 'Lena Berger', birth: day('2016-09-03'), allowance: '200.00' },
      { name: 'Tim Berger', birth: day('2019-02-11'), allowance: '200.00' }],
    document: ['Photo', 'Employment Contract'],
    payroll: {
      employee_salary: [['1', '7.200,00']],
      allowance: [['Meal Allowance', '1', '1', '250,00'], ['Phone Allowance', '2', '2', '50,00']],
      commission: [['Q1 Sales Bonus', '1', '1.200,00']],
      loan: [['Car Loan', '1', '1', '12.000,00', day('2024-01-01'), day('2025-12-31'), 'New car for field visits']],
      saturation_deduction: [['1', 'Pension Fund Top-up', '1', '150,000']],
      other_payment: [['Relocation Support', '2', '800,00']],
      overtime: [['Year-end Closing', '3', '12', '1.25']],
      deduction: [['Business Trip Bern', '2', '1', '1', '12.00', '18.00', '16.00', '6.00']],
      other_services: [['Client Visit Basel', 'Fuel', '1', '120,00']],
    },
  },
  {
    personal: { name: 'Jonas Keller', birth: day('1992-11-02'), phone: '+41 78 220 31 47', gender: 'Male',
      email: 'jonas.keller@velmora.test' },
    living: { street: 'Marktgasse', number: '7a', code: '3011', city: 'Bern', nationality: 'German',
      permittion: '2' },
    information: { insurance: '756.9876.5432.10', status: '1', color: 'ff2196f3', password: 'Keller!Team7' },
    company_infos: { branch: '1', departament: '2', designation: '1', joining: day('2021-08-16'), leaving: null,
      uuid: null },
    detail: { relationship: '1', format: '2', percent: '80', month: '138', day: '8.4', vacation: '23',
      gross: '5.600,00', unit: '1', income: '2', payment: '1' },
    bank: { name: 'Jonas Keller', number: '30-38112-7', bank: 'PostFinance', code: '9000',
      iban: 'CH44 0900 0000 3038 1127 5', bic: 'POFICHBEXXX' },
    services: { ahv: '5.3', ahv_unit: '1', bvg: '6.0', bvg_unit: '1', nbu: '1.2', nbu_unit: '1', taxes: '8.5',
      taxes_unit: '1' },
    children: [{ name: 'Noah Keller', birth: day('2021-06-25'), allowance: '215.00' }],
    document: ['Photo', 'Work Permit'],
    payroll: {
      employee_salary: [['2', '5.600,00']],
      allowance: [['Travel Allowance', '1', '2', '180,00']],
      commission: [['Team Target Bonus', '2', '600,00'], ['Referral Bonus', '1', '300,00']],
      loan: [['Salary Advance', '2', '1', '2.000,00', day('2024-03-01'), day('2024-08-31'), 'Moving costs']],
      saturation_deduction: [['2', 'Health Insurance Share', '2', '95,500']],
      other_payment: [['Training Refund', '1', '450,00']],
      overtime: [['Release Weekend', '2', '16', '1.50'], ['Inventory Count', '1', '6', '1.25']],
      deduction: [['Trade Fair Zürich', '3', '2', '2', '12.00', '18.00', '16.00', '0.00']],
      other_services: [['Business Trip Costs', 'Train', '2', '86,40']],
    },
  },
  {
    personal: { name: 'Mia Novak', birth: day('1999-02-21'), phone: '+41 76 508 90 12', gender: 'Female',
      email: 'mia.novak@velmora.test' },
    living: { street: 'Rue du Rhône', number: '15', code: '1204', city: 'Genève', nationality: 'Croatian',
      permittion: '2' },
    information: { insurance: '756.5555.0101.22', status: '1', color: 'ffff9800', password: null },
    company_infos: { branch: '2', departament: '1', designation: '1', joining: day('2024-02-01'),
      leaving: day('2025-01-31'), uuid: null },
    detail: { relationship: '2', format: '1', percent: '100', month: '173', day: '8.4', vacation: '20',
      gross: '2.400,00', unit: '1', income: '1', payment: '2' },
    bank: { name: 'Mia Novak', number: '0240-771203.40', bank: 'UBS Switzerland AG', code: '240',
      iban: 'CH56 0024 0240 7712 0340 K', bic: 'UBSWCHZH80A' },
    services: { ahv: '5.3', ahv_unit: '1', bvg: '0', bvg_unit: '2', nbu: '1.2', nbu_unit: '1', taxes: '4.2',
      taxes_unit: '1' },
    children: [],
    document: ['Photo'],
    payroll: {
      employee_salary: [['1', '2.400,00']],
      allowance: [['Public Transport Pass', '2', '1', '85,00']],
      commission: [['Onboarding Project', '1', '150,00']],
      loan: [['Laptop Purchase', '1', '2', '1.200,00', day('2024-04-01'), null, 'Study equipment']],
      saturation_deduction: [['1', 'Canteen Meals', '1', '60,000']],
      other_payment: [['Course Fee Support', '2', '300,00']],
      overtime: [['Exam Preparation Cover', '1', '4', '1.00']],
      deduction: [['Workshop Lausanne', '1', '1', '0', '12.00', '18.00', '0.00', '0.00']],
      other_services: [['Course Travel', 'Bus', '1', '24,60']],
    },
  },
];

// The user columns of one demo employee.
function employeeRecord(keyText, email, staff) {
  const part = (value) => JSON.stringify(value);
  const columns = {
    personal: part(staff.personal),
    living: part(staff.living),
    // The password of the HR part is stored enciphered, like every password Velmora writes.
    information: part({ ...staff.information, password: encrypt(keyText, staff.information.password) }),
    company_infos: part(staff.company_infos),
    detail: part(staff.detail),
    bank: part(staff.bank),
    services: part(staff.services),
    children: part(staff.children),
    document: part(staff.document.map((title) => ({ title, url: null, uuid: id('doc_', `${email}/${title}`) }))),
  };
  // A fixed clock for the ids: 5 March 2024, 09:00:00.000 UTC, one millisecond apart per item.
  let clock = 1709629200000;
  for (const [key, fields] of Object.entries(itemKeys)) {
    columns[key] = part(staff.payroll[key].map((values) => ({
      uuid: String(clock++), ...Object.fromEntries(fields.map((f, n) => [f, values[n] ?? null])),
    })));
  }
  return columns;
}

// The staff record of `base` for another person: HR parts and payroll items as they are, the
// person's own name and e-mail.
function staffAs(base, name, email) {
  return { ...base, personal: { ...base.personal, name, email }, bank: { ...base.bank, name } };
}

// The two demo companies. The first works online only; the second has offline mode on, so work
// without the server and its recovery can be tried by hand. Record names and e-mails differ
// between them.
const demoCompanies = [
  {
    key: 'demo-company', roleKey: '', name: 'Velmora Demo Ltd.', email: DEMO_EMAIL, password: DEMO_PASSWORD,
    offline: false,
    roles: [
      ['Administrator', staffModule({ manage: true, create: true, edit: true, view: true, delete: true })],
      ['Team Lead', staffModule({ manage: false, create: false, edit: true, view: true, delete: false })],
      ['Trainee', null],
    ],
    users: [
      ['Anna Berger', 'anna.berger@velmora.test', 'Administrator', '1988-05-14', 'VEL_1201_mora', staffRecords[0]],
      ['Jonas Keller', 'jonas.keller@velmora.test', 'Team Lead', '1992-11-02', 'VEL_2312_mora', staffRecords[1]],
      ['Mia Novak', 'mia.novak@velmora.test', 'Trainee', '1999-02-21', 'VEL_3423_mora', staffRecords[2]],
    ],
    clients: [
      ['Northwind Traders', 'contact@northwind.test', 'VEL_4501_mora'],
      ['Bluebird Studio', 'hello@bluebird.test', 'VEL_5612_mora'],
    ],
    customers: [
      { type: 'Person', title: 'Ms.', first: 'Clara', last: 'Hoffmann', email: 'clara.hoffmann@example.test', city: 'Hamburg' },
      { type: 'Person', title: 'Mr.', first: 'Lukas', last: 'Brandt', email: 'lukas.brandt@example.test', city: 'Leipzig' },
      { type: 'Company', company: 'Alpenblick Hotels AG', email: 'office@alpenblick.test', city: 'Innsbruck' },
    ],
  },
  {
    key: 'offline-company', roleKey: 'offline-company/', name: 'Velmora Offline GmbH', email: OFFLINE_EMAIL,
    password: OFFLINE_PASSWORD, offline: true,
    roles: [
      ['Office Manager', staffModule({ manage: true, create: true, edit: true, view: true, delete: true })],
      ['Field Staff', staffModule({ manage: false, create: false, edit: true, view: true, delete: false })],
      ['Intern', null],
    ],
    users: [
      ['Eva Schmid', 'eva.schmid@velmora-offline.test', 'Office Manager', '1985-07-09', 'VEL_6723_mora',
        staffAs(staffRecords[0], 'Eva Schmid', 'eva.schmid@velmora-offline.test')],
      ['Luca Bernasconi', 'luca.bernasconi@velmora-offline.test', 'Field Staff', '1994-01-27', 'VEL_7834_mora',
        staffAs(staffRecords[1], 'Luca Bernasconi', 'luca.bernasconi@velmora-offline.test')],
    ],
    clients: [
      ['Seeblick Bakery', 'orders@seeblick.test', 'VEL_8945_mora'],
    ],
    customers: [
      { type: 'Person', title: 'Ms.', first: 'Sofia', last: 'Meier', email: 'sofia.meier@example.test', city: 'Basel' },
      { type: 'Company', company: 'Bergbahn Tours GmbH', email: 'info@bergbahn-tours.test', city: 'Salzburg' },
    ],
  },
];

function seedCompany(tables, keyText, c) {
  const company = id('company_', c.key);
  const companyAuth = id('auth_', c.key);
  const roleId = (name) => id('role_', c.roleKey + name);
  const t = (day, time = '09:00:00.000') => `2024-03-${String(day).padStart(2, '0')}T${time}`;

  tables.auth.push({ uuid: companyAuth, company_uuid: company, email: c.email,
    password: encrypt(keyText, c.password), type: 'company', last_login_in: null });
  tables.company.push({ uuid: company, auth_uuid: companyAuth, name: c.name, email: c.email,
    image: null, password: encrypt(keyText, c.password), last_login_in: null, offline_mode: c.offline });

  for (const [i, [name, staff]] of c.roles.entries()) {
    tables.role.push({ uuid: roleId(name), company_uuid: company, name, created_in: t(1 + i),
      synchronized_in: t(1 + i), permission_map: permissionMap(staff) });
  }

  for (const [i, [name, email, role, birth, password, staff]] of c.users.entries()) {
    const auth = id('auth_', email);
    tables.auth.push({ uuid: auth, company_uuid: company, email, password: encrypt(keyText, password), type: 'user', last_login_in: null });
    tables.user.push({
      uuid: id('user_', email), auth_uuid: auth, company_uuid: company, role_uuid: roleId(role), name, email,
      password: encrypt(keyText, password), image: null, date_of_birth: `${birth}T00:00:00.000`,
      created_in: t(5 + i), synchronized_in: t(5 + i), image_synchronized_in: t(5 + i), last_login_in: null,
      ...employeeRecord(keyText, email, staff),
    });
  }

  for (const [i, [name, email, password]] of c.clients.entries()) {
    const auth = id('auth_', email);
    tables.auth.push({ uuid: auth, company_uuid: company, email, password: encrypt(keyText, password), type: 'client', last_login_in: null });
    tables.client.push({ uuid: id('client_', email), auth_uuid: auth, company_uuid: company, name, email,
      image: null, password: encrypt(keyText, password), created_in: t(10 + i), synchronized_in: t(10 + i),
      image_synchronized_in: t(10 + i), last_login_in: null });
  }

  for (const [i, c2] of c.customers.entries()) {
    const uuid = id('cus_', c2.email);
    const stamp = t(15 + i);
    tables.customer.push({
      uuid, company_uuid: company, customer_type: c2.type, company_name: c2.company || null,
      personal_title: c2.title || null, personal_first_name: c2.first || null, personal_last_name: c2.last || null,
      relationship: 'Customer', bundle_customer: false, synchronized: false, image: null,
      created_in: stamp, synchronized_in: stamp, image_synchronized_in: stamp,
      customer_condition: null, customer_xbill: null, customer_tax: null,
      customer_address: JSON.stringify([{ uuid: id('cus_address_', c2.email), address_type: 'Billing address',
        customer_uuid: uuid, additional_address: null, street_name: 'Hauptstrasse', house_number: String(10 + i),
        post_code: String(20095 + i * 1000), city: c2.city, country: c2.type === 'Company' ? 'Austria' : 'Germany',
        synchronized_in: stamp }]),
      customer_email: JSON.stringify([{ uuid: id('cus_email_', c2.email), customer_uuid: uuid, email: c2.email,
        type: 'Work', synchronized_in: stamp }]),
      customer_phone: '[]', customer_social_media: '[]', customer_note: '[]', customer_bank: '[]', customer_contact: '[]',
    });
  }
}

function demoSeed(keyText) {
  const tables = { auth: [], company: [], user: [], client: [], role: [], customer: [] };
  for (const c of demoCompanies) seedCompany(tables, keyText, c);
  return tables;
}

module.exports = { demoSeed, DEMO_EMAIL, DEMO_PASSWORD, OFFLINE_EMAIL, OFFLINE_PASSWORD };
