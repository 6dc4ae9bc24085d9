// The printed report: the page the window prints, filled from what the main
// page shows at that moment; print.css lays it out on one sheet.
import {switchListGroups} from './switch-list.js';

const $ = (id) => document.getElementById(id);

// Step texts break lines at CR LF; every line is printed, an empty one too.
function lines(text) {
  return text.replace(/\r\n/g, '\n');
}

function step(index, help) {
  const block = document.createElement('div');
  block.className = index ? 'report-step numbered' : 'report-step';
  if (index) {
    const number = document.createElement('span');
    number.className = 'report-index';
    number.textContent = index;
    block.append(number);
  }
  const text = document.createElement('span');
  text.className = 'report-text';
  text.textContent = lines(help);
  block.append(text);
  return block;
}

// The date as the report's header writes it: the browser's short date.
export function shortDate(date) {
  return new Intl.DateTimeFormat(undefined, {dateStyle: 'short'}).format(date);
}

// The page's fields, each in the element of its data-field: the header, the
// note and the entries, as page 1 and the check record's page show them.
function fillHead(root, {texts, note, entries, date}) {
  const fields = {
    maker: texts.TxtMakerShort, product: texts.TxtProductNamePrint, date: texts.TxtDate + shortDate(date),
    device: texts.TxtForDevice, note: `${texts.TxtNoteCaption}: ${note}`,
    input: texts.TxtInput, output: texts.TxtOutput,
    inMin: `${texts.TxtStartValue}: ${entries.inMin} ${entries.inUnit}`,
    inMax: `${texts.TxtEndValue}: ${entries.inMax} ${entries.inUnit}`,
    outMin: `${texts.TxtStartValue}: ${entries.outMin} ${entries.outUnit}`,
    outMax: `${texts.TxtEndValue}: ${entries.outMax} ${entries.outUnit}`,
  };
  root.querySelectorAll('[data-field]').forEach((e) => {
    if (e.dataset.field in fields) e.textContent = fields[e.dataset.field];
  });
}

const field = (root, name) => root.querySelector(`[data-field="${name}"]`);

// One report page in `root` (the report's first page, or a copy of it for
// a tag): texts: the core's texts in the page's language; entries: the four
// texts as typed and the two units; labels: the step labels as shown;
// switches: the switch code or null; switchNames: the 18 names in code
// order. The print picture's switches are those marked data-print-switch.
export function fillReportPage(root, {texts, note, entries, labels, switches, switchNames, date}) {
  fillHead(root, {texts, note, entries, date});
  // Each label where the core's table puts it, as the printed report does.
  const rows = texts.resultLabels;
  const textsOf = (role) => rows.filter((row) => row.role === role).map((row) => labels[row.name] ?? '');
  field(root, 'settings').textContent = textsOf('heading').join('\n');
  field(root, 'step1').textContent = textsOf('line').join('\n');
  root.querySelectorAll('[data-print-switch]').forEach((g, p) => {
    if (switches) g.setAttribute('data-on', switches[p]);
    else g.removeAttribute('data-on');
  });
  field(root, 'switchList').replaceChildren(
    ...(switches ? switchListGroups(switchNames, switches, {attribute: 'data-print-switch-text'}) : []));
  const steps = [];
  for (const row of rows) {
    const text = labels[row.name];
    if (!text) continue;
    if (row.role === 'step') steps.push(step(row.number ? labels[row.number] : '', text));
    if (row.role === 'powerSupply') steps.push(step('', texts.TxtPowerSupplyLine));
  }
  field(root, 'steps').replaceChildren(...steps);
}

// The report of the main page: page 1 (#ReportPage) and, with a check
// record (check: {record, view, texts} of cx7.check, checkView and
// recordTexts, or null), page 2.
export function fillReport({check = null, date = new Date(), ...page}) {
  fillReportPage($('ReportPage'), {...page, date});
  fillCheckPage({...page, check, date});
}

function lineElements(lines) {
  return lines.map((text) => {
    const p = document.createElement('p');
    p.textContent = text;
    return p;
  });
}

// Page 2: the check record as the window prints it. Only a record with a
// reading gets the page.
export function fillCheckPage({texts, note, entries, check, date}) {
  const page = $('ReportCheck');
  page.hidden = !check?.view.hasReadings;
  if (page.hidden) return;
  const {record, view, texts: t} = check;
  fillHead(page, {texts, note, entries, date});
  $('ReportCheckTitle').textContent = t.TxtRecordTitle;
  $('ReportCheckTag').textContent = `${t.TxtRecordTag}: ${record.tag}`;
  $('ReportCheckNote').textContent = `${texts.TxtNoteCaption}: ${note}`;
  $('ReportCheckRanges').textContent = view.rangesLine;
  $('ReportCheckSwitches').textContent = view.switchLine;
  $('ReportCheckTolerance').textContent = view.toleranceLine;
  const head = ['TxtRecordPoint', 'TxtRecordApply', 'TxtRecordExpect', 'TxtRecordAsFound', 'TxtRecordAsLeft',
                'TxtRecordErrorFound', 'TxtRecordErrorLeft'].map((key) => t[key]);
  const rows = record.points.map((point, p) => [point.label, point.applyText, point.expectText, view.rows[p].found,
                                                view.rows[p].left, view.rows[p].errorFound, view.rows[p].errorLeft]);
  $('ReportCheckTable').replaceChildren(...[head, ...rows].map((cells, i) => {
    const tr = document.createElement('tr');
    tr.append(...cells.map((text) => {
      const td = document.createElement(i === 0 ? 'th' : 'td');
      td.textContent = text;
      return td;
    }));
    return tr;
  }));
  $('ReportCheckVerdicts').replaceChildren(...lineElements(view.verdictLines));
  $('ReportCheckTrace').replaceChildren(...lineElements(view.printedTraceabilityLines));
  $('ReportCheckDateCaption').textContent = t.TxtRecordDate;
  $('ReportCheckSignature').textContent = t.TxtRecordSignature;
}
