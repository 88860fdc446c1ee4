// The teacher's page: sign in, make and rename classes, close them, add bases, follow the
// results as they come in and download them. Talks only to /api/ of this server.
'use strict';
(() => {
  const $ = (id) => document.getElementById(id);
  let csrf = '';
  let current = null;  // the class shown
  let timer = null;

  function say(text) { $('aviso').textContent = text || ''; }

  async function api(method, path, body) {
    const options = { method, headers: {}, credentials: 'same-origin' };
    if (method !== 'GET') options.headers['X-CSRF-Token'] = csrf;
    if (body !== undefined) {
      options.headers['Content-Type'] = 'application/json';
      options.body = JSON.stringify(body);
    }
    const res = await fetch(path, options);
    const data = await res.json().catch(() => ({}));
    return { status: res.status, ok: res.ok, data };
  }

  function show(section) {
    for (const id of ['alta', 'entrada', 'clases', 'clase']) $(id).hidden = id !== section;
    $('salir').hidden = section === 'alta' || section === 'entrada';
    if (timer && section !== 'clase') { clearInterval(timer); timer = null; }
  }

  function el(tag, text, cls) {
    const e = document.createElement(tag);
    if (text !== undefined) e.textContent = text;
    if (cls) e.className = cls;
    return e;
  }

  function signedIn(data) {
    csrf = data.csrf;
    $('quien').textContent = data.nombre;
    history.replaceState(null, '', '/profesor');
    loadClasses();
  }

  async function loadClasses() {
    const r = await api('GET', '/api/clases');
    if (r.status === 401) return show('entrada');
    show('clases');
    const list = $('lista-clases');
    list.replaceChildren();
    for (const c of r.data.clases) {
      const li = el('li');
      const b = el('button', c.nombre);
      b.addEventListener('click', () => openClass(c));
      li.append(b, ' ', el('span', c.codigo, 'codigo'), ' ', el('span', c.cerrada ? '(cerrada)' : '', 'cerrada'),
                ' ', el('span', c.bases.length ? 'bases: ' + c.bases.join(', ') : ''));
      list.append(li);
    }
  }

  function table(headers, rows) {
    const t = el('table');
    const head = el('tr');
    for (const h of headers) head.append(el('th', h));
    t.append(head);
    for (const row of rows) {
      const tr = el('tr');
      for (const cell of row) tr.append(el('td', String(cell)));
      t.append(tr);
    }
    return t;
  }

  async function refreshResults() {
    if (!current) return;
    const r = await api('GET', `/api/clases/${current.id}/resultados`);
    if (!r.ok) return;
    const box = $('resultados');
    box.replaceChildren();
    if (!r.data.bases.length) box.append(el('p', 'Todavía no ha terminado ninguna partida.'));
    for (const b of r.data.bases) {
      const div = el('div', undefined, 'base');
      div.append(el('h4', b.base));
      const csv = el('a', 'Descargar CSV');
      csv.href = `/api/clases/${current.id}/resultados/${encodeURIComponent(b.base)}.csv`;
      csv.download = `${b.base}.csv`;
      const vaciar = el('button', 'Vaciar la clasificación');
      vaciar.addEventListener('click', async () => {
        if (!confirm(`¿Vaciar la clasificación de ${b.base}? Las partidas y el salón de la fama se quedan.`)) return;
        await api('DELETE', `/api/clases/${current.id}/clasificacion/${encodeURIComponent(b.base)}`);
        refreshResults();
      });
      div.append(csv, ' ', vaciar);
      div.append(el('h5', 'Clasificación'),
                 table(['Puesto', 'Nombre', 'Puntos'], b.clasificacion.map((l) => [l.puesto, l.nombre, l.puntos])));
      div.append(el('h5', 'Salón de la fama'),
                 table(['N.º', 'Nombre', 'Puntos'], b.salon.map((l) => [l.numero, l.nombre, l.puntos])));
      div.append(el('h5', 'Partidas terminadas'),
                 table(['Nombre', 'Puntos', 'Laberinto', 'Fecha y hora'],
                       b.partidas.map((g) => [g.nombre, g.puntos, g.victoria ? 'reto final ganado' : g.laberinto, g.fecha])));
      box.append(div);
    }
  }

  function drawClass() {
    $('clase-titulo').textContent = current.nombre;
    $('clase-codigo').textContent = current.codigo;
    const link = `${location.origin}/?clase=${current.codigo}`;
    $('clase-enlace').textContent = link;
    $('clase-enlace').href = link;
    $('cerrar').textContent = current.cerrada ? 'Abrir la clase' : 'Cerrar la clase';
    const list = $('bases');
    list.replaceChildren();
    for (const name of current.bases || []) {
      const li = el('li', name + ' ');
      const del = el('button', 'Quitar');
      del.addEventListener('click', async () => {
        const r = await api('DELETE', `/api/clases/${current.id}/bases/${encodeURIComponent(name)}`);
        if (r.ok) { current.bases = r.data.bases; drawClass(); }
      });
      li.append(del);
      list.append(li);
    }
  }

  function openClass(c) {
    current = c;
    show('clase');
    $('mensajes').textContent = '';
    drawClass();
    refreshResults();
    if (!timer) timer = setInterval(refreshResults, 3000);
  }

  async function patchClass(change) {
    const r = await api('PATCH', `/api/clases/${current.id}`, change);
    if (!r.ok) return say(r.data.error);
    Object.assign(current, r.data);
    drawClass();
  }

  function readFile(file) {
    return new Promise((resolve, reject) => {
      const reader = new FileReader();
      reader.onload = () => resolve(String(reader.result).replace(/^data:[^,]*,/, ''));
      reader.onerror = () => reject(reader.error);
      reader.readAsDataURL(file);
    });
  }

  $('form-alta').addEventListener('submit', async (e) => {
    e.preventDefault();
    const f = new FormData(e.target);
    const token = new URLSearchParams(location.search).get('alta') || '';
    const r = await api('POST', '/api/alta', { token, nombre: f.get('nombre'), clave: f.get('clave') });
    if (!r.ok) return say(r.data.error);
    say('');
    signedIn(r.data);
  });
  $('form-entrada').addEventListener('submit', async (e) => {
    e.preventDefault();
    const f = new FormData(e.target);
    const r = await api('POST', '/api/sesion', { nombre: f.get('nombre'), clave: f.get('clave') });
    if (!r.ok) return say(r.data.error);
    say('');
    signedIn(r.data);
  });
  $('form-clase').addEventListener('submit', async (e) => {
    e.preventDefault();
    const r = await api('POST', '/api/clases', { nombre: new FormData(e.target).get('nombre') });
    if (!r.ok) return say(r.data.error);
    e.target.reset();
    loadClasses();
  });
  $('form-bases').addEventListener('submit', async (e) => {
    e.preventDefault();
    const input = e.target.elements.ficheros;
    const ficheros = [];
    for (const file of input.files) ficheros.push({ nombre: file.name, datos: await readFile(file) });
    const r = await api('POST', `/api/clases/${current.id}/bases`, { ficheros });
    $('mensajes').textContent = (r.data.mensajes || [r.data.error]).join('\n');
    if (r.data.bases) { current.bases = r.data.bases; drawClass(); }
    input.value = '';
  });
  $('renombrar').addEventListener('click', () => {
    const name = prompt('Nombre nuevo de la clase', current.nombre);
    if (name) patchClass({ nombre: name });
  });
  $('cerrar').addEventListener('click', () => patchClass({ cerrada: !current.cerrada }));
  $('volver').addEventListener('click', () => { current = null; loadClasses(); });
  $('salir').addEventListener('click', async () => {
    await api('DELETE', '/api/sesion');
    csrf = '';
    $('quien').textContent = '';
    show('entrada');
  });

  (async () => {
    if (new URLSearchParams(location.search).has('alta')) return show('alta');
    const r = await api('GET', '/api/sesion');
    if (r.ok) signedIn(r.data); else show('entrada');
  })();
})();
