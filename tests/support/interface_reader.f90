! Reads an unformatted interface file the way an analysis program does and
! prints every record: its name, its value count and each value's bits in
! hexadecimal, then the text lines of TEXT and DATE records between bars.
program interface_reader
  implicit none
  character(len=512) :: file
  character(len=8) :: name, next
  character(len=72) :: lines(100)
  real :: head(4), vals(10000)
  integer :: ios, n, p, q, k, nlines

  call get_command_argument(1, file)
  open(10, file=trim(file), form='unformatted', access='sequential', status='old')
  read(10, iostat=ios) next, head
  if (ios /= 0) stop 2
  do
    name = next
    vals(1:4) = head
    n = 4
    nlines = 0
    if (name == 'BNWALO' .or. name == 'BEWALO1') then
      p = nint(vals(3))
      q = nint(vals(4))
      if (name == 'BNWALO') then
        n = (p + 1) * q + 4
      else
        n = (3 * p + 4) * q + 5
      end if
      if (n > 4) read(10) vals(5:n)
    else if (name == 'TEXT' .or. name == 'DATE') then
      nlines = nint(vals(3))
      do k = 1, nlines
        read(10) lines(k)
      end do
    end if
    read(10, iostat=ios) next, head
    do while (ios == 0 .and. next == ' ')
      vals(n + 1:n + 4) = head
      n = n + 4
      read(10, iostat=ios) next, head
    end do
    write(*, '(A8,I4,10000(1X,Z8.8))') name, n, vals(1:n)
    do k = 1, nlines
      write(*, '("|",A,"|")') trim(lines(k))
    end do
    if (ios /= 0) exit
  end do
  close(10)
end program interface_reader
