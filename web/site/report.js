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

// texts: the core's texts in the page's language; entries: the four texts
// as typed and the two units; labels: the step labels as shown; switches:
// the shown switch code or null; switchNames: the 18 names in code order;
// picture: the print picture's handle.
export function fillReport({texts, note, entries, labels, switches, switchNames, picture, date = new Date()}) {
  $('ReportMaker').textContent = texts.TxtMakerShort;
  $('ReportProduct').textContent = texts.TxtProductNamePrint;
  $('ReportDate').textContent = texts.TxtDate + new Intl.DateTimeFormat(undefined, {dateStyle: 'short'}).format(date);
  $('ReportDevice').textContent = texts.TxtForDevice;
  $('ReportNote').textContent = `${texts.TxtNoteCaption}: ${note}`;
  $('ReportInput').textContent = texts.TxtInput;
  $('ReportOutput').textContent = texts.TxtOutput;
  $('ReportInMin').textContent = `${texts.TxtStartValue}: ${entries.inMin} ${entries.inUnit}`;
  $('ReportInMax').textContent = `${texts.TxtEndValue}: ${entries.inMax} ${entries.inUnit}`;
  $('ReportOutMin').textContent = `${texts.TxtStartValue}: ${entries.outMin} ${entries.outUnit}`;
  $('ReportOutMax').textContent = `${texts.TxtEndValue}: ${entries.outMax} ${entries.outUnit}`;
  // Each label where the core's table puts it, as the printed report does.
  const rows = texts.resultLabels;
  const textsOf = (role) => rows.filter((row) => row.role === role).map((row) => labels[row.name] ?? '');
  $('ReportSettings').textContent = textsOf('heading').join('\n');
  $('ReportStep1').textContent = textsOf('line').join('\n');
  picture.show(switches);
  $('ReportSwitchList').replaceChildren(
    ...(switches ? switchListGroups(switchNames, switches, {attribute: 'data-print-switch-text'}) : []));

  const steps = [];
  for (const row of rows) {
    const text = labels[row.name];
    if (!text) continue;
    if (row.role === 'step') steps.push(step(row.number ? labels[row.number] : '', text));
    if (row.role === 'powerSupply') steps.push(step('', texts.TxtPowerSupplyLine));
  }
  $('ReportSteps').replaceChildren(...steps);
}
