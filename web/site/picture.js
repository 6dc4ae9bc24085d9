// The switch pictures: the board picture that cx7-artwork draws, with the
// 18 slots at the places it exports (switch-slots.json), as SVG so that it
// scales without losing the slots' positions. A switch is shown by filling
// its ON or its OFF half, as the window does.
const SVG = 'http://www.w3.org/2000/svg';

function element(name, attributes = {}) {
  const e = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, value);
  return e;
}

function rect([left, top, right, bottom], [dx, dy], className) {
  return element('rect', {
    x: left + dx, y: top + dy, width: right - left, height: bottom - top, class: className,
  });
}

// picture: the slots' geometry; kind: 'screen' or 'print'; attribute: the
// data attribute that names each switch; viewBox: the part shown.
export function createSwitchPicture(geometry, {kind = 'screen', attribute = 'data-switch', viewBox, label}) {
  const picture = geometry[kind];
  const offset = kind === 'print' ? picture.offset : [0, 0];
  const svg = element('svg', {
    viewBox: viewBox ?? `0 0 ${picture.width} ${picture.height}`,
    class: `switches switches-${kind}`,
    role: 'img',
  });
  if (label) svg.setAttribute('aria-label', label);
  svg.append(element('image', {href: picture.picture, width: picture.width, height: picture.height}));
  const groups = geometry.slots.map((slot) => {
    const g = element('g', {[attribute]: slot.name, class: 'switch'});
    g.append(rect(slot.on, offset, 'half on'), rect(slot.off, offset, 'half off'));
    svg.append(g);
    return g;
  });

  return {
    svg,
    groups,
    // code: 18 characters '0'/'1' in the order S1-1 … S3-3, or null to
    // show every slot empty.
    show(code) {
      groups.forEach((g, p) => {
        if (code) g.setAttribute('data-on', code[p]);
        else g.removeAttribute('data-on');
      });
    },
    setViewBox(box) {
      svg.setAttribute('viewBox', box);
    },
  };
}

// A larger invisible target around every slot, for tapping a switch; the
// slots lie 8 pixels apart, so the targets do not overlap.
export function addTapTargets(pictureHandle, geometry, onTap) {
  geometry.slots.forEach((slot, p) => {
    const [left, top, right, bottom] = slot.whole;
    const wide = right - left > bottom - top;
    const grow = 1.5;
    const target = element('rect', {
      x: left - (wide ? 0 : grow), y: top - (wide ? grow : 0),
      width: right - left + (wide ? 0 : 2 * grow), height: bottom - top + (wide ? 2 * grow : 0),
      class: 'tap',
    });
    target.addEventListener('click', () => onTap(p));
    pictureHandle.groups[p].append(target);
  });
}
