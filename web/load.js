// The first of the page's scripts, from the page's head: the program (zantiro.wasm), compiled as it
// downloads, and the game files (zantiro.data) are asked for before anything else, while the rest
// of the page and its scripts come in; page.js takes them from window.ztProgram, and says what
// went wrong when one of them fails.
"use strict";

(function () {
  const received = new Map(), sizes = new Map();
  function showProgress() {
    let got = 0, total = 0;
    for (const [name, n] of received) {
      got += n;
      total += sizes.get(name) || n;
    }
    const progress = document.getElementById("progress"), status = document.getElementById("status");
    if (!progress || !status) return;  // the page below is not there yet: shown at the next chunk
    if (total > 0) progress.value = got / total;
    status.textContent = "Cargando el juego… " + (total > 0 ? Math.floor((100 * got) / total) + " %" : "");
  }
  // The page's own copy of what it downloads, for use offline (the service worker, registered
  // once the game runs, keeps the rest): the large files are fetched once, not a second time.
  const offlineCopy = window.caches && window.isSecureContext ? caches.open("zantiro").catch(() => null) : Promise.resolve(null);
  function keepCopy(name, response) {
    offlineCopy.then((c) => c && c.put(name, response)).catch(() => {});
  }
  async function fetchOk(name) {
    let response;
    try {
      response = await fetch(name);
    } catch (e) {
      throw new Error("No se ha podido descargar " + name + ": no hay conexión con el servidor.");
    }
    if (!response.ok)
      throw new Error("No se ha podido descargar " + name + " (el servidor responde " + response.status + " " +
        (response.status === 404 ? "«no existe»" : response.statusText) + "). Falta en la carpeta del juego del servidor.");
    keepCopy(name, response.clone());
    const length = Number(response.headers.get("Content-Length")) || 0;
    if (length) sizes.set(name, length);
    received.set(name, 0);
    return response;
  }
  // The response's bytes as they come, counted for the progress bar.
  function counted(name, response) {
    let got = 0;
    return response.body.pipeThrough(new TransformStream({
      transform(chunk, out) {
        got += chunk.length;
        received.set(name, got);
        showProgress();
        out.enqueue(chunk);
      },
    }));
  }
  async function download(name) {
    const response = await fetchOk(name);
    if (!response.body) return new Uint8Array(await response.arrayBuffer());
    return new Uint8Array(await new Response(counted(name, response)).arrayBuffer());
  }
  // The program compiled while it downloads.
  async function compileProgram(name) {
    const response = await fetchOk(name);
    const source = response.body ? new Response(counted(name, response), { headers: { "Content-Type": "application/wasm" } }) : response;
    try {
      return await (WebAssembly.compileStreaming ? WebAssembly.compileStreaming(source) : WebAssembly.compile(await source.arrayBuffer()));
    } catch (e) {
      throw new Error("El programa del juego (" + name + ") está dañado o este navegador no lo puede ejecutar: " + e.message);
    }
  }

  // Opened as a file of the disk, the page cannot fetch anything: page.js says so.
  if (location.protocol === "file:") return;
  const wasm = compileProgram("zantiro.wasm"), data = download("zantiro.data");
  wasm.catch(() => {});
  data.catch(() => {});
  window.ztProgram = { wasm, data };
})();
