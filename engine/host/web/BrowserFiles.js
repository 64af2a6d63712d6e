// The page's side of BrowserFiles.cpp: a download of a text, and the browser's file input.
addToLibrary({
  RiposteDownloadText: (name, text) => {
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([UTF8ToString(text)], {type: "application/json"}));
    link.download = UTF8ToString(name);
    link.style.display = "none";
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The browser has taken the file by then; the address would hold the text for the page's life.
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  },

  RipostePickFile__deps: ["$stringToNewUTF8"],
  RipostePickFile: (accept, maxBytes, into) => {
    var input = document.createElement("input");
    input.type = "file";
    input.accept = UTF8ToString(accept);
    var path = UTF8ToString(into);
    input.addEventListener("change", () => {
      var file = input.files && input.files[0];
      if (!file) return;
      var answer = (error) => {
        var name = stringToNewUTF8(file.name);
        var why = stringToNewUTF8(error);
        _RiposteFilePicked(name, why);
        _free(name);
        _free(why);
      };
      // Refused by its size before a byte of it is read.
      if (file.size > maxBytes) return answer("it is " + file.size + " bytes, more than a level's " + maxBytes);
      file.arrayBuffer().then((bytes) => {
        if (bytes.byteLength > maxBytes) return answer("it grew to more than a level's " + maxBytes + " bytes");
        FS.writeFile(path, new Uint8Array(bytes));
        answer("");
      }, (error) => answer(String((error && error.message) || error)));
    });
    input.click();
  },
});
